/*
 * Checks how named constants turn configuration text into integers and reals. Each test installs a
 * lookup over a small configuration and then calls the constants, which fetch their text through
 * that lookup. The lookup and the device language are shared by the whole process, so the fixture
 * clears both after each test.
 */
#include "solitaire/assets/macros/Constants.h"

#include "common/assets/defs/ConfigDef.h"
#include "engine/serial/Xml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace quor::solitaire {
namespace {

/// Constants read from a configuration of the given constant defs, as the asset manager installs it.
class ConstantsTest : public testing::Test {
protected:
    // Without this reset the next test would read the constants or the language of this one.
    // Clearing the lookup also drops its hold on the configuration.
    void TearDown() override
    {
        Constants::setLookup(nullptr);
        common::DefList::setLanguage(std::nullopt);
    }

    void configure(const std::string& defs)
    {
        _config = std::make_shared<common::ConfigDef>(
            serial::XmlDocument::parse("<config><constants>" + defs + "</constants></config>").root());
        // The lookup holds its own shared pointer, so the configuration stays alive as long as the
        // lookup is installed.
        Constants::setLookup([config = _config](const std::string& key) { return config->constantText(key); });
    }

    // The key and value are pasted into the XML unescaped, so they must not contain quotes, `&` or
    // `<`.
    void configureValue(const std::string& key, const std::string& val)
    {
        configure(R"(<def id=")" + key + R"(" val=")" + val + R"(" type="String"/>)");
    }

private:
    std::shared_ptr<common::ConfigDef> _config;
};

TEST_F(ConstantsTest, AnIntegerTakesTheLeadingNumberOfItsText)
{
    // Hexadecimal needs a 0x prefix in either case, while a leading zero stays decimal. Fractions
    // are cut and text without a number gives 0. Large values wrap to 32 bits: 4294967297 is 2^32
    // + 1 and gives 1, and 2147483648 is 2^31 and gives the lowest integer.
    const std::pair<const char*, std::int32_t> cases[] = {{"12abc", 12}, {"0x1F", 31}, {"0X1f", 31}, {"010", 10},
        {"-3", -3}, {"3.9", 3}, {"  +7", 7}, {"abc", 0}, {"", 0}, {"4294967297", 1}, {"2147483648", -2147483648}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        configureValue("price_solo", text);
        EXPECT_EQ(Constants::PRICE_SOLO(), expected);
    }
}

TEST_F(ConstantsTest, ARealTakesTheLeadingDecimalNumberOfItsText)
{
    configureValue("randompopup_chance", "2.5s");
    EXPECT_EQ(Constants::RANDOMPOPUP_CHANCE(), 2.5);
    // Unreadable text gives NaN for a real, where an integer constant would give 0.
    configureValue("randompopup_chance", "often");
    EXPECT_TRUE(std::isnan(Constants::RANDOMPOPUP_CHANCE()));
    configureValue("randompopup_mintime", ".75");
    EXPECT_EQ(Constants::RANDOMPOPUP_MINTIME(), 0.75);
}

TEST_F(ConstantsTest, AMissingKeyReadsZero)
{
    configure(R"(<def id="price_solo" val="4"/>)");
    // A key that is absent reads 0 for reals as well, unlike a key whose text is unreadable. The
    // same holds when no lookup is installed at all.
    EXPECT_EQ(Constants::HELP_COST(), 0);
    EXPECT_EQ(Constants::RANDOMPOPUP_MAXTIME(), 0);
    EXPECT_EQ(Constants::GA_MASK(), 0);

    Constants::setLookup(nullptr);
    EXPECT_EQ(Constants::PRICE_SOLO(), 0);
}

TEST_F(ConstantsTest, TheDeviceLanguageVariantWinsAndMixedCaseKeysAreExact)
{
    common::DefList::setLanguage("fr");
    // The two bar keys differ only in the case of one letter, so a lookup that ignored case could
    // return 1 instead of 48.
    configure(R"(<def id="price_solo" val="1"/><def id="price_solo_fr" val="2"/>
        <def id="game_bbar_button_yBottom" val="48"/><def id="game_bbar_button_ybottom" val="1"/>
        <def id="coinPack_1" val="0x10"/>)");

    EXPECT_EQ(Constants::PRICE_SOLO(), 2);
    EXPECT_EQ(Constants::GAME_BBAR_BUTTON_YBOTTOM(), 48);
    EXPECT_EQ(Constants::COINPACK_1(), 16);
    EXPECT_EQ(Constants::PRICE_RANDOM(), 0);
}

TEST_F(ConstantsTest, EveryKeyIsListedOnceWithThreeRealsAmongThem)
{
    std::set<std::string_view> keys;
    std::set<std::string_view> reals;
    for (const auto& entry : Constants::all()) {
        keys.insert(entry.key);
        if (entry.type == ConstantType::Real) {
            reals.insert(entry.key);
        }
    }
    // A set folds repeated keys into one, so a key listed twice would make it smaller than the
    // count.
    EXPECT_EQ(keys.size(), Constants::COUNT);
    EXPECT_EQ(reals, (std::set<std::string_view>{"randompopup_chance", "randompopup_maxtime", "randompopup_mintime"}));
    EXPECT_TRUE(keys.contains(Constants::FREE_GAME_INTERNAL_SECONDS.key()));
    EXPECT_EQ(Constants::CASHOUT_POPUP_ANIMINTERVAL_MILISECONDS.key(), "cashout_popup_animinterval_miliseconds");
}

} // namespace
} // namespace quor::solitaire
