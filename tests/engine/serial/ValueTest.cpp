/*
 * Checks the conversions between numbers, text and the dynamic Value type that follow ECMAScript's
 * coercion rules for the most part. The first tests call the free functions numberToText,
 * textToNumber and toInt32 directly; the later ones reach conversions through Value, where text or
 * a bool becomes a number first and is wrapped or compared afterwards. Arrays and objects are
 * handles to shared contents, which is why identity, self-reference and in-place edits have tests
 * of their own.
 */
#include "engine/serial/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using quor::serial::Value;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(NumberText, PrintsTheShortestTextThatReadsBack)
{
    // Plain digits run up to 1e21, where the exponent form with an explicit plus begins; on the
    // small side 0.000001 stays plain and 1.5e-7 does not. The sum 0.1 + 0.2 needs 17 digits
    // because a shorter text would read back as another double. Negative zero loses its sign.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-42, "-42"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.5e-7, "1.5e-7"},
        {0.000001, "0.000001"},
        {123456789012345680000.0, "123456789012345680000"},
        {1e21, "1e+21"},
        {1.25e21, "1.25e+21"},
        {4294967295.0, "4294967295"},
        {-3.75, "-3.75"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {nan, "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(quor::serial::numberToText(number), text) << text;
    }
}

TEST(NumberText, ReadsDecimalHexAndBlankText)
{
    // Blank text reads as 0 rather than NaN, and surrounding white space is skipped. A leading
    // zero does not mean octal, so "010" is 10. A decimal too large for a double, such as 1e400,
    // becomes infinity instead of failing.
    const std::pair<const char*, double> cases[] = {
        {"12", 12},
        {"  -3.5\n", -3.5},
        {"", 0},
        {" \t", 0},
        {".5", 0.5},
        {"5.", 5},
        {"+7", 7},
        {"1e3", 1000},
        {"0x10", 16},
        {"0XfF", 255},
        {"010", 10},
        {"Infinity", inf},
        {"-Infinity", -inf},
        {"1e400", inf},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(quor::serial::textToNumber(text), number) << text;
    }
    // The whole text has to be a number: "12abc" does not yield its leading 12, and hex digits
    // take no sign. The check uses isnan because NaN compares unequal even to itself.
    for (const char* text : {"abc", "12abc", "0x", "0x1g", "-0x10", "1e", ".", "e5", "1 2", "inf", "nan", "#FF"}) {
        EXPECT_TRUE(std::isnan(quor::serial::textToNumber(text))) << text;
    }
}

TEST(NumberText, WrapsToThirtyTwoBitsTowardZero)
{
    // The fraction is dropped first, then the value is taken modulo 2^32 and read as signed. So
    // -2147483649 plus 4294967296 gives 2147483647, and 4294967297 gives 1. NaN and the infinities
    // have no remainder and become 0. The smallest int is written as a subtraction because
    // 2147483648 does not fit a 32-bit int.
    const std::pair<double, std::int32_t> cases[] = {
        {3.9, 3},
        {-3.9, -3},
        {2147483648.0, -2147483647 - 1},
        {4294967296.0, 0},
        {4294967297.0, 1},
        {-2147483649.0, 2147483647},
        {1e20, 1661992960},
        {nan, 0},
        {inf, 0},
        {-inf, 0},
    };
    for (const auto& [number, wrapped] : cases) {
        EXPECT_EQ(quor::serial::toInt32(number), wrapped) << number;
    }
    // Both values end at the same 32 bits: the hex text is parsed to 4294967295, and -1 wraps
    // round to it.
    EXPECT_EQ(Value("0xFFFFFFFF").toUInt32(), 4294967295u);
    EXPECT_EQ(Value(-1).toUInt32(), 4294967295u);
}

TEST(Value, ConvertsLikeTheRuntime)
{
    EXPECT_EQ(Value("12").toInt32(), 12);
    EXPECT_EQ(Value("abc").toInt32(), 0);
    EXPECT_EQ(Value(true).toNumber(), 1);
    EXPECT_EQ(Value(nullptr).toNumber(), 0);
    EXPECT_TRUE(std::isnan(Value().toNumber()));
    // An array is NaN as a number even when it is empty, unlike null, which is 0.
    EXPECT_TRUE(std::isnan(Value::array().toNumber()));

    // Text is judged by whether it is empty, not by what it says, so "false" is true. Compounds
    // are true even without contents.
    EXPECT_TRUE(Value("false").toBool());
    EXPECT_FALSE(Value("").toBool());
    EXPECT_FALSE(Value(nan).toBool());
    EXPECT_FALSE(Value(0).toBool());
    EXPECT_TRUE(Value::array().toBool());

    EXPECT_EQ(Value(2.5).toText(), "2.5");
    EXPECT_EQ(Value().toText(), "undefined");
    EXPECT_EQ(Value::object().toText(), "[object Object]");
    // An undefined element leaves an empty place between its commas, and a nested array is joined
    // with the same comma, so its brackets vanish.
    EXPECT_EQ(Value::array({1, Value(), "x", Value::array({2, 3})}).toText(), "1,,x,2,3");
    EXPECT_EQ(Value(quor::serial::Date{0}).toText(), "Thu Jan 1 00:00:00 GMT+0000 1970");
}

TEST(Value, JoinsAnArrayThatHoldsItselfWithoutEndlessRecursion)
{
    auto array = Value::array({1});
    // The pushed handle refers to the same contents, so the array now contains itself. Joining has
    // to notice the array it is already inside and give empty text for it, hence "1," with nothing
    // after the comma.
    array.asArray().push_back(array);
    EXPECT_EQ(array.toText(), "1,");
    // Emptying the contents breaks the cycle before the local handle goes away.
    array.asArray().clear();
}

TEST(Value, ComparesScalarsLooselyAndCompoundsByIdentity)
{
    EXPECT_TRUE(Value(1).looselyEquals(Value("1")));
    EXPECT_TRUE(Value(1).looselyEquals(Value(1.0)));
    EXPECT_TRUE(Value(true).looselyEquals(Value(1)));
    EXPECT_TRUE(Value(nullptr).looselyEquals(Value()));
    // Null equals undefined but not 0, although null converts to 0 as a number.
    EXPECT_FALSE(Value(nullptr).looselyEquals(Value(0)));
    EXPECT_FALSE(Value(nan).looselyEquals(Value(nan)));

    const auto list = Value::array({1, 2});
    EXPECT_TRUE(list.looselyEquals(list));
    EXPECT_FALSE(list.looselyEquals(Value::array({1, 2})));
    // The strict comparison ignores whether a number is stored as int or double, but does not
    // convert text.
    EXPECT_TRUE(Value(1).same(Value(1.0)));
    EXPECT_FALSE(Value(1).same(Value("1")));
}

TEST(Value, SetKeepsAMembersPlaceAndEraseKeepsTheSealedCountTrue)
{
    auto value = Value::object();
    auto& object = value.asObject();
    object.set("a", 1);
    object.set("b", 2);
    object.set("a", 3);
    // The sealed members are the first ones in the list, here both. Erasing "a" from that range
    // must lower the count to 1, or it would reach past the remaining member.
    object.sealedCount = 2;
    ASSERT_EQ(object.members.size(), 2u);
    EXPECT_EQ(object.members[0].first, "a");
    EXPECT_EQ(value.get("a").toInt32(), 3);
    EXPECT_TRUE(object.erase("a"));
    EXPECT_EQ(object.sealedCount, 1u);
    EXPECT_FALSE(object.erase("a"));
    EXPECT_TRUE(value.get("a").isUndefined());
}

TEST(Value, KeepsWideIntegersAsDoubles)
{
    // 2147483647 is the largest value the int form holds. One more, or one below -2147483648,
    // moves to a double, which holds these integers exactly, so 4294967295 comes back unchanged.
    EXPECT_TRUE(Value(std::uint32_t{2147483647}).isInt());
    EXPECT_TRUE(Value(std::uint32_t{2147483648u}).isDouble());
    EXPECT_TRUE(Value(std::int64_t{-2147483649LL}).isDouble());
    EXPECT_EQ(Value(std::uint32_t{4294967295u}).toUInt32(), 4294967295u);
}

} // namespace
