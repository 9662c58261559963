/*
 * Checks an encrypted key-value store through its files on disk. Tests write values through an
 * open store, close every store, and read back through a newly opened one, so what counts is what
 * reached the folder. Between those steps they damage, swap, delete or re-permission the files.
 * Each store has its own ".secure" file, while one key file in the same folder serves them all.
 */
#include "engine/io/SecureStore.h"
#include "IoTestSupport.h"
#include "engine/io/Paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace quor::io {
namespace {

using test::ScratchFolder;

constexpr const char* kToken = "EAAB-token-that-must-never-be-seen-9f2c";

class SecureStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The data folder is process-wide, so it must point at the scratch folder before a test
        // opens its first store.
        Paths::setData(_folder.path());
        SecureStore::closeAll();
    }
    void TearDown() override { SecureStore::closeAll(); }

    std::shared_ptr<SecureStore> reopen(const std::string& name = "session")
    {
        // Closing comes first so that open has to go back to the files instead of relying on a
        // store already in memory.
        SecureStore::closeAll();
        return SecureStore::open(name);
    }

    mode_t modeOf(const std::filesystem::path& file) const
    {
        struct stat info { };
        ::stat(file.c_str(), &info);
        // The mask drops the file type bits, so a regular file with mode 0100600 compares equal to
        // 0600.
        return info.st_mode & 0777;
    }

    ScratchFolder _folder;
};

TEST_F(SecureStoreTest, KeepsTheTokenAcrossReopensAndNeverInTheClear)
{
    auto store = SecureStore::open("session");
    ASSERT_TRUE(store->set("accessToken", kToken));
    ASSERT_TRUE(store->set("network", "GR"));
    EXPECT_EQ(reopen()->getText("accessToken"), kToken);

    // The walk covers the key file as well as the store's file. Entry names must be hidden too,
    // not only their values.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_folder.path())) {
        const auto bytes = test::slurp(entry.path());
        EXPECT_EQ(bytes.find(kToken), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find("accessToken"), std::string::npos) << entry.path();
        EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
    }
    EXPECT_TRUE(std::filesystem::exists(_folder / SecureStore::kKeyFile));
}

TEST_F(SecureStoreTest, ATamperedOrMisplacedFileReadsAsEmptyWithAWarning)
{
    ASSERT_TRUE(SecureStore::open("session")->set("accessToken", kToken));
    ASSERT_TRUE(SecureStore::open("other")->set("accessToken", "other token"));
    const auto file = _folder / "session.secure";
    const auto good = test::slurp(file);

    // Each damage starts from the good bytes or replaces them outright, so the cases do not build
    // on one another. The swapped file was written under the same shared key, so it must be
    // refused for belonging to another store.
    const std::vector<std::pair<std::string, std::function<std::string()>>> damages{
        {"a byte of the cipher text",
            [&] {
                auto b = good;
                b[b.size() / 2] ^= 1;
                return b;
            }},
        {"a byte of the tag",
            [&] {
                auto b = good;
                b.back() ^= 1;
                return b;
            }},
        {"cut short", [&] { return good.substr(0, 20); }},
        {"empty", [] { return std::string(); }},
        {"another store's file", [&] { return test::slurp(_folder / "other.secure"); }},
    };
    for (const auto& [what, damage] : damages) {
        // A new capture for each case starts the count at zero, so exactly one warning must come
        // from this reopen.
        test::CapturedWarnings warnings;
        test::spill(file, damage());
        EXPECT_TRUE(reopen()->keys().empty()) << what;
        EXPECT_EQ(warnings.messages().size(), 1u) << what;
    }
    // Putting the good bytes back restores the token, which shows that the refused reads left the
    // key file usable.
    test::spill(file, good);
    EXPECT_EQ(reopen()->getText("accessToken"), kToken);
}

TEST_F(SecureStoreTest, ALostKeyLosesTheSecretsButNotTheStore)
{
    ASSERT_TRUE(SecureStore::open("session")->set("accessToken", kToken));
    const auto keyFile = _folder / SecureStore::kKeyFile;
    test::CapturedWarnings warnings;
    std::filesystem::remove(keyFile);
    auto store = reopen();
    EXPECT_TRUE(store->keys().empty());
    // The store must take new values under a replacement key, and these must survive a reopen.
    ASSERT_TRUE(store->set("accessToken", "fresh"));
    EXPECT_EQ(reopen()->getText("accessToken"), "fresh");
    EXPECT_EQ(modeOf(keyFile), 0600u);

    // Five bytes are no valid key, so reopening replaces the file with one of the full length, and
    // the old secrets are gone again.
    test::spill(keyFile, "short");
    EXPECT_TRUE(reopen()->keys().empty());
    EXPECT_EQ(std::filesystem::file_size(keyFile), SecretKey::kBytes);
    EXPECT_FALSE(warnings.messages().empty());
}

TEST_F(SecureStoreTest, AKeyOthersCouldReadIsClosedToThem)
{
    ASSERT_TRUE(SecureStore::open("session")->set("accessToken", kToken));
    const auto keyFile = _folder / SecureStore::kKeyFile;
    ::chmod(keyFile.c_str(), 0644);
    // The capture starts after the mode change, so the one warning belongs to the reopen that
    // narrows 0644 to 0600 and still reads the token.
    test::CapturedWarnings warnings;
    EXPECT_EQ(reopen()->getText("accessToken"), kToken);
    EXPECT_EQ(modeOf(keyFile), 0600u);
    EXPECT_EQ(warnings.messages().size(), 1u);
}

TEST_F(SecureStoreTest, TwoStoresShareOneKeyMadeOnce)
{
    ASSERT_TRUE(SecureStore::open("a")->set("k", "1"));
    // The key is copied between the first writes of the two stores. A second key made for "b"
    // would change these bytes and leave "a" unreadable.
    const auto key = test::slurp(_folder / SecureStore::kKeyFile);
    ASSERT_TRUE(SecureStore::open("b")->set("k", "2"));
    EXPECT_EQ(test::slurp(_folder / SecureStore::kKeyFile), key);
    EXPECT_EQ(reopen("a")->getText("k"), "1");
    EXPECT_EQ(reopen("b")->getText("k"), "2");
}

} // namespace
} // namespace quor::io
