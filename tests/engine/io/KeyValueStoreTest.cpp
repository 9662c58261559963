/*
 * Checks that KeyValueStore keeps its entries on disk and how it copes with refused, failed,
 * damaged and interrupted writes. The fixture points the data path at a scratch folder and closes
 * the open stores around each test. Its reopen closes them again before opening by name, so what a
 * test reads afterwards comes from the file and not from memory. The last test goes further and
 * kills a child process while it writes.
 */
#include "engine/io/KeyValueStore.h"
#include "IoTestSupport.h"
#include "engine/io/Paths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quor::io {
namespace {

using test::ScratchFolder;

// Each write sets this many keys to one shared value, so a torn write would show as a wrong count
// or as values that differ.
constexpr int kKeysPerWrite = 8;

class KeyValueStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        Paths::setData(_folder.path());
        KeyValueStore::closeAll();
    }
    void TearDown() override { KeyValueStore::closeAll(); }

    std::shared_ptr<KeyValueStore> reopen(const std::string& name)
    {
        KeyValueStore::closeAll();
        return KeyValueStore::open(name);
    }

    ScratchFolder _folder;
};

TEST_F(KeyValueStoreTest, EveryScalarKindSurvivesAReopen)
{
    auto store = KeyValueStore::open("quorvanepreferences");
    ASSERT_TRUE(store);
    // The explicit length of 24 keeps the zero byte and the z behind it; from a plain literal the
    // string would end at the zero.
    const std::string awkward("line one\nline two: 7:s\0z", 24);
    ASSERT_TRUE(store->set("text", awkward));
    ASSERT_TRUE(store->set("empty", ""));
    ASSERT_TRUE(store->set("on", true));
    ASSERT_TRUE(store->set("off", false));
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int.
    ASSERT_TRUE(store->set("int", -2147483647 - 1));
    ASSERT_TRUE(store->set("double", 0.1 + 0.2));
    ASSERT_TRUE(store->set("nothing", nullptr));
    ASSERT_TRUE(store->set("key with\nnewline", "v"));
    EXPECT_EQ(store->file(), _folder / "quorvanepreferences.store");

    auto again = reopen("quorvanepreferences");
    ASSERT_NE(again, store);
    EXPECT_EQ(again->getText("text"), awkward);
    // A stored empty text is a value, so the fallback is not used; it is used further down for
    // "on", whose kind is not text.
    EXPECT_EQ(again->getText("empty", "fallback"), "");
    EXPECT_TRUE(again->getBool("on"));
    EXPECT_FALSE(again->getBool("off", true));
    ASSERT_TRUE(again->get("int")->isInt());
    EXPECT_EQ(again->getNumber("int"), -2147483648.0);
    EXPECT_EQ(again->getNumber("double"), 0.1 + 0.2);
    EXPECT_TRUE(again->get("nothing")->isNull());
    EXPECT_EQ(again->getText("key with\nnewline"), "v");
    EXPECT_FALSE(again->get("absent"));
    EXPECT_EQ(again->getText("on", "not text"), "not text");
    EXPECT_EQ(again->keys().size(), 8u);
}

TEST_F(KeyValueStoreTest, EraseAndClearReachTheDisk)
{
    auto store = KeyValueStore::open("solitaire");
    ASSERT_TRUE(store->setAll({{"a", 1}, {"b", 2}, {"c", 3}}));
    ASSERT_TRUE(store->erase("b"));
    ASSERT_TRUE(store->erase("never"));
    EXPECT_EQ(reopen("solitaire")->keys(), (std::vector<std::string>{"a", "c"}));
    ASSERT_TRUE(KeyValueStore::open("solitaire")->clear());
    EXPECT_TRUE(reopen("solitaire")->keys().empty());
}

TEST_F(KeyValueStoreTest, RefusesWhatItCannotKeepAndKeepsTheOldContent)
{
    test::CapturedWarnings warnings;
    EXPECT_FALSE(KeyValueStore::open("../escape"));
    EXPECT_FALSE(KeyValueStore::open(""));
    auto store = KeyValueStore::open("solitaire");
    ASSERT_TRUE(store->set("kept", "yes"));
    EXPECT_FALSE(store->set("list", serial::Value::array()));
    // One value that cannot be kept refuses the whole set, so the valid "fine" is not stored
    // either.
    EXPECT_FALSE(store->setAll({{"fine", 1}, {"record", serial::Value::object()}}));
    EXPECT_FALSE(store->has("fine"));
    EXPECT_EQ(warnings.messages().size(), 4u);

    // A write that fails leaves memory as it was on disk.
    std::filesystem::remove(store->file());
    // A folder in the file's place makes the write fail even for root, whom file permissions would
    // not stop.
    std::filesystem::create_directory(store->file());
    EXPECT_FALSE(store->set("lost", 1));
    EXPECT_FALSE(store->has("lost"));
    EXPECT_EQ(store->getText("kept"), "yes");
}

TEST_F(KeyValueStoreTest, ADamagedFileReadsAsEmptyWithAWarning)
{
    auto store = KeyValueStore::open("prefs");
    ASSERT_TRUE(store->setAll({{"name", "Ada"}, {"coins", 120}, {"sound", true}}));
    const auto good = test::slurp(store->file());

    std::string flipped = good;
    // The length stays the same, so this damage can be found only by checking the content itself.
    flipped[flipped.size() - 3] ^= 0x20;
    std::string countChanged = good;
    // Three entries were written, and the character after this prefix now says 4.
    countChanged[std::string("quorvane-store 1 ").size()] = '4';
    const std::vector<std::pair<std::string, std::string>> damaged{
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 4)},
        {"header only", good.substr(0, good.find('\n') + 1)},
        {"one byte changed", flipped},
        {"count changed", countChanged},
        {"garbage", std::string(4096, '\xff')},
        {"another format", "{\"name\": \"Ada\"}"},
    };
    for (const auto& [what, bytes] : damaged) {
        test::CapturedWarnings warnings;
        test::spill(store->file(), bytes);
        auto read = reopen("prefs");
        EXPECT_TRUE(read->keys().empty()) << what;
        EXPECT_EQ(warnings.messages().size(), 1u) << what;
        ASSERT_TRUE(read->set("after", what)) << what;
        EXPECT_EQ(reopen("prefs")->getText("after"), what);
    }
}

/// What the child process of the kill test does until it is killed.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file)
{
    auto store = KeyValueStore::openFile(file);
    for (int round = 0;; ++round) {
        std::vector<std::pair<std::string, serial::Value>> entries;
        for (int key = 0; key < kKeysPerWrite; ++key) {
            // The value's length changes with the round: round 3 gives ppp3 and round 502 gives
            // pp502. Old and new content thus differ in size as well as in text.
            entries.emplace_back("key" + std::to_string(key),
                std::string(static_cast<std::size_t>(round % 500), 'p') + std::to_string(round));
        }
        store->setAll(entries);
    }
}

TEST_F(KeyValueStoreTest, KillDuringAWriteLeavesOldOrNewContent)
{
    const auto file = _folder / "killed.store";
    constexpr int kKills = 6;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            writeUntilKilled(file);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The delay grows from 20 ms to 105 ms over the six rounds to hit the writer at different
        // moments. From the second round on, the file already exists and the wait above ends at
        // once.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 17 * kill));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Death by signal shows that the child was still running when it was killed and had not
        // ended by itself.
        ASSERT_TRUE(WIFSIGNALED(status));

        test::CapturedWarnings warnings;
        KeyValueStore::closeAll();
        auto store = KeyValueStore::openFile(file);
        EXPECT_TRUE(warnings.messages().empty()) << warnings.messages().front();
        const auto keys = store->keys();
        ASSERT_EQ(keys.size(), static_cast<std::size_t>(kKeysPerWrite));
        const auto first = store->getText("key0");
        EXPECT_FALSE(first.empty());
        for (const auto& key : keys) {
            EXPECT_EQ(store->getText(key), first) << key;
        }
    }
}

} // namespace
} // namespace quor::io
