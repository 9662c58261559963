/*
 * Checks that stored settings outlive a run of the application while call defaults do not. The
 * fixture points the data path at a scratch folder, and restart() closes the open stores and drops
 * the values Preferences holds in memory, so the next read has to come from disk. Tests write
 * through Preferences or straight into its store, restart, and read back. Both classes keep static
 * state, which is why setup and teardown go through restart() too.
 */
#include "core/preferences/Preferences.h"
#include "core/logging/DebugTrace.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace quor::core {
namespace {

/// A profile folder of its own; restart() is what a new run of the application sees.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run side by side out of each
        // other's folder; remove_all then clears what an aborted run with the same id left behind.
        folder = std::filesystem::temp_directory_path() / ("core-preferences-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        io::Paths::setData(folder);
        restart();
    }
    void TearDown() override
    {
        // A test's sink may refer to a vector local to its body, which is gone by now, so the sink
        // goes before anything else can trace.
        DebugTrace::setSink({});
        restart();
        std::filesystem::remove_all(folder);
    }

    static void restart()
    {
        io::KeyValueStore::closeAll();
        Preferences::forget();
    }

    std::filesystem::path folder;
};

TEST_F(PreferencesTest, AnAbsentOrNullKeyGivesTheDefaultOfEachCallWithoutStoringIt)
{
    EXPECT_TRUE(Preferences::getProperty("MUSIC_ON", true).toBool());
    // The opposite default on the same key shows that the first call did not store its true.
    EXPECT_FALSE(Preferences::getProperty("MUSIC_ON", false).toBool());
    EXPECT_TRUE(Preferences::getProperty("MUSIC_ON").isNull());

    EXPECT_TRUE(Preferences::setProperty("gameconfig", nullptr));
    EXPECT_EQ(Preferences::getProperty("gameconfig", "default.xml").toText(), "default.xml");
    restart();
    // A different default after the restart tells a stored null from a stored "default.xml": only
    // the null lets "other.xml" through.
    EXPECT_EQ(Preferences::getProperty("gameconfig", "other.xml").toText(), "other.xml");
    EXPECT_TRUE(Preferences::getProperty("MUSIC_ON", true).toBool());
}

TEST_F(PreferencesTest, WrittenValuesComeBackAfterARestartAndTheLoadIsLogged)
{
    Preferences::setProperty("gameconfig", "config_145.xml");
    Preferences::setProperty("SOUND_ON", false);
    Preferences::setProperty("coinsNotificationStatus0", -1);
    restart();

    std::vector<std::string> lines;
    // The sink goes in after the restart, so it hears the reads below and not the writes above.
    DebugTrace::setSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(Preferences::getProperty("gameconfig").toText(), "config_145.xml");
    EXPECT_FALSE(Preferences::getProperty("SOUND_ON", true).toBool());
    EXPECT_EQ(Preferences::getProperty("coinsNotificationStatus0", 0).toInt32(), -1);

    // Three reads must give exactly three lines. The count below uses ends_with, so whatever
    // precedes the level tag is left open.
    ASSERT_EQ(lines.size(), 3u);
    const auto loaded = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.ends_with("  [INFO] Preferences::Loading from shared object [gameconfig : config_145.xml]");
    });
    EXPECT_EQ(loaded, 1);
}

TEST_F(PreferencesTest, WritingAKeyLeavesTheOtherKeysOfTheStoreAlone)
{
    // This key bypasses Preferences, so it stands for data that another owner keeps in the same
    // store.
    io::KeyValueStore::open(Preferences::STORE_NAME)->set("gift", R"({"FB_7":1700000000})");
    restart();
    Preferences::setProperty("FIRST_TIME", false);
    Preferences::setProperty("FIRST_TIME", true);

    io::KeyValueStore::closeAll();
    const auto store = io::KeyValueStore::open(Preferences::STORE_NAME);
    // The expected order puts FIRST_TIME ahead of gift although gift was stored first, so keys()
    // is not in order of insertion.
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"FIRST_TIME", "gift"}));
    EXPECT_EQ(store->getText("gift"), R"({"FB_7":1700000000})");
    EXPECT_TRUE(store->getBool("FIRST_TIME"));
}

TEST_F(PreferencesTest, AValueTheDeviceCannotKeepIsReportedAndLastsOnlyThisRun)
{
    DebugTrace::setSink([](const std::string&) {});
    const auto list = serial::Value::array({1, 2});
    EXPECT_FALSE(Preferences::setProperty("gift", list));
    // The refused value is still served from memory, as the very same array and not a copy; the
    // restart then loses it.
    EXPECT_TRUE(Preferences::getProperty("gift").same(list));
    restart();
    EXPECT_TRUE(Preferences::getProperty("gift").isNull());
}

} // namespace
} // namespace quor::core
