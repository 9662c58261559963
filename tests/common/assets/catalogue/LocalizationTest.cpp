/*
 * Tests the string table as the game uses it: one table for the process, loaded once from a file
 * through the real asset manager, on a device set to French. The suite's setup writes the file,
 * sets the paths and the configuration, starts the load and drains the main queue until it is
 * done. All tests then share the loaded table, so a text changed by one stays changed for those
 * after it.
 */
#include "common/assets/Localization.h"

#include "common/assets/AssetManager.h"
#include "common/assets/Fonts.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/defs/DefList.h"
#include "common/assets/defs/StringDef.h"
#include "core/logging/Log.h"
#include "core/platform/IPlatform.h"
#include "core/platform/MobilePlatform.h"
#include "engine/io/Paths.h"
#include "engine/runtime/MainQueue.h"
#include "engine/serial/Xml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace quor::common {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

// The file is stored under the name that the asset record in CONFIG gives for "data/strings.xml",
// so the two must stay equal.
constexpr const char* STRINGS_HOST_NAME = "0123456789abcdef0123456789abcdef.xml";
constexpr std::string_view CONFIG = R"(<config>
  <assets><def id="data/strings.xml" md5="0123456789abcdef0123456789abcdef.xml"/></assets>
  <xmls><def id="strings" url="data/strings.xml"/></xmls>
</config>)";
// The language suffix stands before a dot, as in "menu_fr.title". "lonely_fr" has no plain key,
// "farewell" has no French text and "greeting" occurs twice, each for a case below. The escaped
// brackets are read as <*>, <*1> and <*2>.
constexpr std::string_view STRINGS = R"(<strings>
  <comment>Texts of the string table's tests.</comment>
  <def id="welcome" value="Welcome"/>
  <def id="welcome_fr" value="Bienvenue"/>
  <def id="farewell" value="Goodbye"/>
  <def id="farewell_de" value="Auf Wiedersehen"/>
  <def id="lonely_fr" value="Seul"/>
  <def id="menu.title" value="Menu"/>
  <def id="menu_fr.title" value="Carte"/>
  <def id="body">Said in the element</def>
  <def id="pair" value="&lt;*&gt; and &lt;*&gt;"/>
  <def id="order" value="&lt;*2&gt; before &lt;*1&gt;"/>
  <def id="twice" value="&lt;*1&gt; and &lt;*1&gt;"/>
  <def id="greeting" value="Hi"/>
  <def id="greeting" value="Hello"/>
  <def id="__charSet" value="ABC"/>
  <def id="__charSet_fr" value="ABCÉ"/>
</strings>)";
constexpr auto LOAD_TIMEOUT = std::chrono::seconds(10);

// Binary mode keeps the bytes as they are. The temporary stream closes at the end of the
// statement, so the file is complete before the loader opens it.
void write(const fs::path& path, std::string_view text)
{
    std::ofstream(path, std::ios::binary) << text;
}

/// One string table for the process, as in the game: loaded once, on a French device, from a
/// small application directory through the real asset manager and loader.
class StringTable : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        DefList::setLanguage("fr");
        // Clears what an interrupted earlier run may have left behind.
        fs::remove_all(_folder);
        fs::create_directories(_folder / "app");
        write(_folder / "app" / STRINGS_HOST_NAME, STRINGS);
        io::Paths::setApp(_folder / "app");
        io::Paths::setCache(_folder / "cache");
        core::Platform::install(std::make_shared<core::MobilePlatform>());
        AssetManager::setConfig(std::make_shared<ConfigDef>(serial::XmlDocument::parse(CONFIG).root()));

        // Set before the load: the file's text wins for a key it has.
        Localization::setString("early", "Set before loading");
        Localization::setString("farewell", "Bye");
        // Kept for a later test, because a lookup before loading can no longer be tried once the
        // table is there.
        _earlyLookup = Localization::getString("early");

        // Both calls come before the main queue is drained for the first time, and each callback
        // has to be counted although the file is loaded once.
        Localization::init([] { ++_completions; });
        Localization::init([] { ++_completions; });
        const auto deadline = std::chrono::steady_clock::now() + LOAD_TIMEOUT;
        // This thread must drain the queue itself for the load to finish. Running out of time is
        // not reported here but by SetUp, in each test.
        while (!Localization::initialized() && std::chrono::steady_clock::now() < deadline) {
            MainQueue::drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static void TearDownTestSuite()
    {
        DefList::setLanguage(std::nullopt);
        fs::remove_all(_folder);
    }

    void SetUp() override { ASSERT_TRUE(Localization::initialized()) << "the string table did not load"; }

    static inline fs::path _folder = fs::temp_directory_path() / "quor-string-table";
    static inline int _completions = 0;
    static inline std::string _earlyLookup;
};

TEST_F(StringTable, LoadsOnceForEveryCallerAndAnswersLaterCallsAtOnce)
{
    EXPECT_EQ(_completions, 2);
    const auto records = Localization::defList().list().size();
    bool called = false;
    // After loading, the callback runs inside the call, so no draining is needed. The unchanged
    // number of records shows that nothing was loaded again.
    Localization::init([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(_completions, 2);
    EXPECT_EQ(Localization::defList().list().size(), records);
    EXPECT_THROW(create<Localization>(), std::runtime_error);
}

TEST_F(StringTable, PrefersTheVariantOfTheDeviceLanguageWhileItsKeyExists)
{
    EXPECT_EQ(Localization::getString("welcome"), "Bienvenue");
    // Only a German variant exists, so the plain text is used; it also replaces the "Bye" that was
    // set before loading.
    EXPECT_EQ(Localization::getString("farewell"), "Goodbye");
    EXPECT_EQ(Localization::getString("menu.title"), "Carte");
    EXPECT_EQ(Localization::getString("body"), "Said in the element");
    // The later of two records with the same id wins.
    EXPECT_EQ(Localization::getString("greeting"), "Hello");

    std::vector<std::string> lines;
    core::Log::addTarget([&](const std::string& line) { lines.push_back(line); });
    // A variant without its plain key is not found: the lookup returns the id itself and writes a
    // line to the log, which the target above collects.
    EXPECT_EQ(Localization::getString("lonely"), "lonely");
    core::Log::removeTarget();
    EXPECT_THAT(lines, Contains(AllOf(HasSubstr("Localization id ["), HasSubstr("lonely"), HasSubstr("not found"))));
}

TEST_F(StringTable, FillsPlaceholdersOneArgumentAtATimeFromTheStartOfTheText)
{
    struct Case {
        const char* id;
        Localization::Params params;
        // Chooses the placeholder form: <*1>, <*2> by position when true, plain <*> when false.
        bool numbered;
        const char* expected;
    };
    // Each argument replaces one placeholder, searched from the start of the text as it then
    // stands. With "<*>" and "b", the first argument turns the text into "<*> and <*>", so "b"
    // fills the first place again and gives "b and <*>". Spare arguments are dropped and unfilled
    // placeholders stay.
    const Case cases[] = {
        {"pair", {"a", "b"}, false, "a and b"},
        {"pair", {"a"}, false, "a and <*>"},
        {"pair", {"a", "b", "c"}, false, "a and b"},
        {"pair", {"<*>", "b"}, false, "b and <*>"},
        {"pair", {12.5, 3}, false, "12.5 and 3"},
        {"order", {"x", "y"}, true, "y before x"},
        {"twice", {"x"}, true, "x and <*1>"},
        {"order", {"x"}, false, "<*2> before <*1>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Localization::getStringAndSubstitute(c.id, c.params, c.numbered), c.expected);
    }
    // Takes the text itself instead of an id, so no lookup is involved.
    EXPECT_EQ(Localization::justSubstitute("<*> coins", {250}), "250 coins");
}

TEST_F(StringTable, ChangesTheTextThatLookupsReadAndKeepsKeysSetBeforeLoading)
{
    EXPECT_EQ(_earlyLookup, "Set before loading");
    EXPECT_EQ(Localization::getString("early"), "Set before loading");

    // On this device the change goes to the French record, which is the one lookups read. It lasts
    // for the rest of the suite; the test that expects "Bienvenue" comes earlier in the default
    // order.
    Localization::setString("welcome", "Salut");
    EXPECT_EQ(Localization::getString("welcome"), "Salut");
    // Fetches the record without regard to the language, to show that the plain text was left
    // alone.
    const auto plain = std::dynamic_pointer_cast<StringDef>(Localization::defList().getUnLocalized("welcome"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->value, "Welcome");

    Localization::setString("added", "New");
    EXPECT_EQ(Localization::getString("added"), "New");
}

TEST_F(StringTable, GivesRunTimeFontsTheCharacterSetOfTheDeviceLanguage)
{
    // The set is a string of the table like any other, so "__charSet_fr" is preferred over
    // "__charSet".
    EXPECT_EQ(Fonts::charSet(), "ABCÉ");
}

} // namespace
} // namespace quor::common
