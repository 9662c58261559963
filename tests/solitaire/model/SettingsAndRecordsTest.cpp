/*
 * Checks the stored settings, the version reply of the server and the popup record. The settings
 * test writes to a private data folder and imitates a restart by dropping the open stores and
 * cached preferences. The version tests parse replies on top of each other and read the answers
 * per platform.
 */
#include "ModelTestSupport.h"

#include "core/preferences/Preferences.h"
#include "core/utils/DeviceUtil.h"
#include "engine/serial/Errors.h"
#include "solitaire/model/GameSettings.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/VersionModel.h"

#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"

#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace quor::solitaire::test {
namespace {

using Records = SignedIn;

TEST(Settings, ReadTrueUntilStoredAndSurviveARestart)
{
    const auto folder = std::filesystem::temp_directory_path() / ("solitaire-settings-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    io::Paths::setData(folder);
    // After this, the next read of a stored setting has to come from disk, not from a value left
    // in memory.
    const auto restart = [] {
        io::KeyValueStore::closeAll();
        core::Preferences::forget();
    };
    restart();
    EXPECT_TRUE(GameSettings::MUSIC_ON());
    EXPECT_TRUE(GameSettings::SOUND_ON());
    EXPECT_TRUE(GameSettings::POST_ACHIEVEMENTS_TO_FACEBOOK());
    GameSettings::setSOUND_ON(false);
    GameSettings::setPOST_ACHIEVEMENTS_TO_FACEBOOK(false);
    GameSettings::setALWAYS_WINNABLE(true);
    restart();
    // The process goes on through the imitated restart, so settings that live only in memory need
    // their own reset. ALWAYS_WINNABLE was set to true above and must now read false, while the
    // stored SOUND_ON keeps its false.
    GameSettings::resetMemoryOnly();
    EXPECT_FALSE(GameSettings::SOUND_ON());
    EXPECT_FALSE(core::Preferences::getProperty("POST_TO_FB_ON").toBool());
    EXPECT_TRUE(GameSettings::FREE_COINS_SPAM());
    EXPECT_FALSE(GameSettings::ALWAYS_WINNABLE());
    restart();
    std::filesystem::remove_all(folder);
}

TEST(Version, AnswersForEachStorePlatform)
{
    VersionModel version;
    int changes = 0;
    version.onChange.add([&changes](VersionModel&) { ++changes; });
    version.parse(json(R"({"minClientVersion":200,"minClientVersion_g":"100","minClientVersion_w":50,
        "promptUpdateVersion":140,"promptUpdateVersion_g":141,"MinClientVersion_k":9,
        "config":{"145":"config145.xml"},"currency":{"SCORE_KING_TO_EMPTY":5}})"));
    // With false as the second argument the reply is merged without raising a change.
    version.parse(json(R"({"assetUrl":"http://assets/"})"), false);
    EXPECT_EQ(changes, 1);
    struct Case {
        const char* platform;
        double minimum, prompt;
    };
    // AND takes the _g values, and the text "100" is read as a number. WIN has its own minimum of
    // 50 but no prompt value, so it uses the general 140. KIN does not fall back in this way and
    // reads 0 for both.
    for (const auto& c : {Case{"AND", 100, 141}, Case{"IOS", 200, 140}, Case{"KIN", 0, 0}, Case{"WIN", 50, 140}}) {
        core::DeviceUtil::setAndForcePlatform(c.platform);
        EXPECT_EQ(version.getMinClientVersion(), c.minimum) << c.platform;
        EXPECT_EQ(version.getPromptUpdateVersion(), c.prompt) << c.platform;
    }
    core::DeviceUtil::setAndForcePlatform("AND");
    EXPECT_EQ(version.getConfig(145), "config145.xml");
    EXPECT_EQ(version.getConfig(144), std::nullopt);
    EXPECT_EQ(version.currency()->SCORE_KING_TO_EMPTY, 5);
    EXPECT_EQ(version.currency()->SCORE_FOUNDATION_TO_TABLEAU, -2);
    EXPECT_EQ(version.blob->assetUrl, "http://assets/");
    EXPECT_EQ(version.blob->achievementsUrl, "http://localhost/solitaire/achievements/");
}

TEST(Version, RefusesAReplyWithAWrongTypeBeforeChangingAnything)
{
    VersionModel version(json(R"({"minClientVersion":3})"));
    // The good minimum of 4 comes before the wrong field and must not get through: the 3 from the
    // constructor stays.
    EXPECT_THROW(version.parse(json(R"({"minClientVersion":4,"products":"small"})")), serial::FieldError);
    EXPECT_THROW(version.parse(json(R"({"minClientVersion":4,"currency":7})")), serial::FieldError);
    EXPECT_EQ(version.blob->minClientVersion, 3);
    version.parse(json(R"("not a record")"));
    version.parse(json(R"({"minClientVersion":"soon"})"));
    // An unreadable number becomes NaN instead of an error, and every ordered comparison with NaN
    // is false.
    EXPECT_TRUE(std::isnan(version.blob->minClientVersion)) << "no version ever compares as older or newer";
}

TEST_F(Records, APopupKeepsOneButtonPerLabelAndSaysWhenCallbacksAreShort)
{
    int pressed = 0;
    PopupModel popup("Title", "Body", {"ok", "later"}, {[&pressed] { ++pressed; }});
    EXPECT_TRUE(logged("PopupModel: bad button count"));
    EXPECT_EQ(popup.buttonLabels.size(), 2U);
    popup.callbackAt(0)();
    EXPECT_EQ(pressed, 1);
    // Two labels with one callback leave the second button with an empty function, so a caller has
    // to test it before calling.
    EXPECT_FALSE(popup.callbackAt(1));
    EXPECT_EQ(popup.priority, PopupModel::POPUP_PRIORITY_NORMAL);
    EXPECT_EQ(popup.autoClose, PopupModel::NEVER);
    EXPECT_TRUE(popup.showCoinTray);
    EXPECT_EQ(popup.headerColor, 0xFFFFFFU);
}

} // namespace
} // namespace quor::solitaire::test
