/*
 * Checks StringUtil's text helpers and Partial's argument binding against literal expected values.
 * Four of the tests walk a table or list of inputs and put the input into the failure message, so
 * that a failing row can be told from its neighbours. The tests share no state and can run in any
 * order.
 */
#include "core/utils/StringUtil.h"
#include "core/utils/Partial.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace quor::core {
namespace {

TEST(StringUtil, GroupsTheWholePartOfAnAmountInThrees)
{
    // The rows sit on the edges of grouping: 999 stays whole while 1000 gets a comma, and the
    // minus sign of -123 must not count as a digit, which would give "-,123". An amount that
    // prints in exponent form is left ungrouped.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {1234.5, "1,234.5"},
        {100000, "100,000"},
        {-1234, "-1,234"},
        {-123, "-123"},
        {1e21, "1e+21"},
    };
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(StringUtil::toMoney(amount), text) << amount;
    }
}

TEST(StringUtil, ReadsARectangleFromExactlyFourNumbers)
{
    const auto rectangle = StringUtil::toRectangle("10,0x14,-3.5, 40");
    EXPECT_EQ(rectangle, (display::Rectangle{10, 20, -3.5, 40}));
    EXPECT_TRUE(std::isnan(StringUtil::toRectangle("1,2,x,4").width));

    // A wrong number of fields throws, whereas a field that is not a number, as in "1,2,x,4"
    // above, only turns into NaN.
    for (const std::string text : {"1,2,3", "1,2,3,4,5", ""}) {
        try {
            StringUtil::toRectangle(text);
            ADD_FAILURE() << "accepted [" << text << "]";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), "Invalid paramater [ " + text + " ] to StringUtils.toRectangle");
        }
    }
}

TEST(StringUtil, CutsALongNameByCharactersAndMarksTheCut)
{
    struct Case {
        std::optional<std::string> name;
        int sizeMax;
        const char* shortName;
    };
    // The two dots count towards the limit: thirteen characters with a limit of 12 keep ten and
    // gain "..". The accented name has thirteen characters but more bytes, so counting bytes would
    // cut it too early. A limit of 1 still yields both dots.
    const Case cases[] = {
        {"Abcdefghijklm", 12, "Abcdefghij.."},
        {"Abcdefghijkl", 12, "Abcdefghijkl"},
        {"", 12, ""},
        {std::nullopt, 12, ""},
        {"Zoë Ågårdsöna", 12, "Zoë Ågårds.."},
        {"Bob", 1, ".."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtil::getShortName(c.name, c.sizeMax), c.shortName) << c.name.value_or("(none)");
    }
}

TEST(StringUtil, DropsTrailingWordsButNeverSplitsAtABlankInTheFirstThreeCharacters)
{
    // "Jo Bartholomewsky" has its only blank at index 2, so it is cut by characters instead of
    // shrinking to "Jo". "Annabel Rose Smith" becomes "Annabel", even though "Annabel Rose" is
    // just twelve characters long.
    const std::pair<const char*, const char*> cases[] = {
        {"Bartholomew Sebastian", "Bartholomew"},
        {"Bartholomeus Sebastian", "Bartholomeus"},
        {"Maximiliano Q Quintero", "Maximiliano"},
        {"Annabel Rose Smith", "Annabel"},
        {"Jo Bartholomewsky", "Jo Barthol.."},
        {"Abcdefghijklmnop", "Abcdefghij.."},
        {"Ann Lee", "Ann Lee"},
    };
    for (const auto& [name, shortName] : cases) {
        EXPECT_EQ(StringUtil::getFirstNameShortName(std::string(name)), shortName) << name;
    }
}

TEST(Partial, CallsWithTheBoundArgumentsFirstAndReturnsTheResult)
{
    const auto describe = [](const std::string& who, int coins, double multiplier) {
        return who + " " + std::to_string(coins) + " x" + std::to_string(static_cast<int>(multiplier));
    };
    auto bound = Partial::bindAndCurry(describe, std::string("ana"), 250);
    EXPECT_EQ(bound(3.0), "ana 250 x3");
    // The second call shows that the first one did not use up the bound arguments.
    EXPECT_EQ(bound(2.0), "ana 250 x2");
}

} // namespace
} // namespace quor::core
