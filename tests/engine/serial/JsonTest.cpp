/*
 * Parses and writes JSON text and checks what survives: key order, number kinds, and the
 * replacements for values JSON cannot express. Bad, oversized or too deeply nested text must end
 * in ParseError, while a value that is cyclic or too deep must end in EncodeError on writing.
 */
#include "engine/serial/Json.h"
#include "engine/serial/Errors.h"

#include <gtest/gtest.h>

#include <limits>

using quor::serial::Json;
using quor::serial::ParseError;
using quor::serial::Value;

namespace {

TEST(Json, KeepsKeyOrderAsWritten)
{
    const auto value = Json::parse(R"({"ty":4,"nm":"layer","a":{"z":1,"b":2},"ks":[]})");
    const auto& members = value.asObject().members;
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0].first, "ty");
    EXPECT_EQ(members[1].first, "nm");
    EXPECT_EQ(members[2].first, "a");
    EXPECT_EQ(value.get("a").asObject().members[0].first, "z");
    EXPECT_EQ(Json::write(value), R"({"ty":4,"nm":"layer","a":{"z":1,"b":2},"ks":[]})");
}

TEST(Json, ReadsIntegersWithinThirtyTwoBitsAsIntegersAndOtherNumbersAsDoubles)
{
    // The spelling counts as well as the size: 1 is an integer but 1.0 a double, and 2147483648 is
    // one past the 32-bit range.
    const auto value = Json::parse(R"([1, -2147483648, 2147483647, 2147483648, 1.5, 1.0, 1e3, 18446744073709551615])");
    EXPECT_TRUE(value.at(0).isInt());
    EXPECT_TRUE(value.at(1).isInt());
    EXPECT_TRUE(value.at(2).isInt());
    EXPECT_TRUE(value.at(3).isDouble());
    EXPECT_EQ(value.at(3).toNumber(), 2147483648.0);
    EXPECT_TRUE(value.at(4).isDouble());
    EXPECT_TRUE(value.at(5).isDouble());
    EXPECT_EQ(value.at(6).toNumber(), 1000);
    EXPECT_TRUE(value.at(7).isDouble());
}

TEST(Json, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue)
{
    const auto value = Json::parse(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(Json::write(value), R"({"a":3,"b":2})");
}

TEST(Json, WritesWhatJsonCannotHoldAsTheRuntimeDoes)
{
    auto object = Value::object("quor.Typed");
    // An undefined member vanishes along with its key, whereas an undefined list item becomes null
    // so that later items keep their index.
    object.asObject().set("skip", Value());
    object.asObject().set("nan", std::numeric_limits<double>::quiet_NaN());
    object.asObject().set("inf", std::numeric_limits<double>::infinity());
    object.asObject().set("big", 1e21);
    object.asObject().set("list", Value::array({Value(), nullptr, 0.5}));
    auto bytes = std::make_shared<quor::serial::ByteArray>();
    bytes->bytes = {0, 104, 255};
    object.asObject().set("bytes", bytes);
    object.asObject().set("date", quor::serial::Date{86'400'000.5});
    object.asObject().set("text", "quote\" slash\\ line\n tab\t bell\x07 \xC3\xA9 bad\xFF");
    EXPECT_EQ(Json::write(object),
        R"({"nan":null,"inf":null,"big":1e+21,"list":[null,null,0.5],"bytes":[0,104,255],)"
        R"("date":"1970-01-02T00:00:00.000Z","text":"quote\" slash\\ line\n tab\t bell\u0007 é bad�"})");
    EXPECT_NO_THROW(Json::parse(Json::write(object)));
}

TEST(Json, RefusesToWriteAValueThatContainsItself)
{
    auto outer = Value::array();
    auto inner = Value::object();
    inner.asObject().set("back", outer);
    outer.asArray().push_back(inner);
    EXPECT_THROW(Json::write(outer), quor::serial::EncodeError);
    // Breaks the cycle between the two bodies, which would otherwise keep each other alive.
    inner.asObject().members.clear();

    // The same list twice is not a cycle.
    const auto shared = Value::array({1});
    EXPECT_EQ(Json::write(Value::array({shared, shared})), "[[1],[1]]");
}

TEST(Json, RejectsTruncatedMalformedDeepAndLargeText)
{
    const std::string valid = R"({"id":"title","n":[1,2.5,{"x":null}],"s":"\u00e9"})";
    ASSERT_NO_THROW(Json::parse(valid));
    // The text is one object closed by its last character, so no shorter prefix is complete. A
    // bare number would not do, as its prefixes are numbers too.
    for (std::size_t cut = 0; cut < valid.size(); ++cut) {
        EXPECT_THROW(Json::parse(valid.substr(0, cut)), ParseError) << "cut at " << cut;
    }
    for (const char* bad : {"{\"a\" 1}", "[1,]", "{'a':1}", "nul", "[1] 2", "\"\xFF\"", "[\"\\ud800x\"]"}) {
        EXPECT_THROW(Json::parse(bad), ParseError) << bad;
    }
    const std::string deep = std::string(10'000, '[') + std::string(10'000, ']');
    EXPECT_THROW(Json::parse(deep), ParseError);
    // Pins the accepted depth: 512 nested lists must still parse.
    const std::string fits = std::string(512, '[') + std::string(512, ']');
    EXPECT_NO_THROW(Json::parse(fits));
    // The text has seven bytes, over the limit of four, and is otherwise valid.
    EXPECT_THROW(Json::parse("[1,2,3]", {.maxBytes = 4}), ParseError);
}

TEST(Json, RefusesToWriteDeeperThanItsLimit)
{
    auto value = Value::array();
    // Gives 601 levels, counting the innermost empty list.
    for (int i = 0; i < 600; ++i) {
        value = Value::array({value});
    }
    EXPECT_THROW(Json::write(value), quor::serial::EncodeError);
}

} // namespace
