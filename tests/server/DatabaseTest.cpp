/*
 * Checks the SQLite wrapper against real files: the settings and schema a new database gets, that
 * a write is stored whole or not at all, and which files it refuses to open. Each test has a
 * temporary folder of its own, which is removed afterwards. The helpers run inside read() or
 * write(), which hand the database to a callback that prepares and steps the statements.
 */
#include "server/Database.h"

#include <gtest/gtest.h>

#include <random>

namespace quor::server::test {
namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        _folder = std::filesystem::temp_directory_path() / ("quor-server-db-" + std::to_string(seed()));
        std::filesystem::create_directories(_folder);
        _file = _folder / "test.sqlite";
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    static std::string pragma(Database& db, const char* name)
    {
        std::string value;
        db.read([&](Database& d) {
            auto query = d.prepare(std::string("PRAGMA ") + name);
            if (query.step())
                value = query.text(0);
        });
        return value;
    }

    // Starting from -1 keeps a callback that did not run from looking like an empty table.
    static std::int64_t accountCount(Database& db)
    {
        std::int64_t count = -1;
        db.read([&](Database& d) {
            auto query = d.prepare("SELECT COUNT(*) FROM accounts");
            query.step();
            count = query.number(0);
        });
        return count;
    }

    // Call it within write(). A name that is already there makes it throw, which the rollback test
    // relies on.
    static void addAccount(Database& d, const std::string& name)
    {
        auto insert = d.prepare("INSERT INTO accounts (name, salt, hash, created_ms) VALUES (?, 's', 'h', 0)");
        insert.bind(1, name);
        insert.step();
    }

    std::filesystem::path _folder;
    std::filesystem::path _file;
};

TEST_F(DatabaseTest, BuildsTheLatestSchemaFromAnEmptyFileInWalModeWithFullSyncs)
{
    Database db(_file);
    EXPECT_EQ(pragma(db, "journal_mode"), "wal");
    // SQLite reports the FULL setting as the number 2.
    EXPECT_EQ(pragma(db, "synchronous"), "2");
    EXPECT_EQ(pragma(db, "user_version"), std::to_string(Database::latestSchemaVersion()));
    EXPECT_EQ(accountCount(db), 0);
}

TEST_F(DatabaseTest, RollsBackAWriteWhoseWorkThrowsAndKeepsOneThatCommitted)
{
    {
        Database db(_file);
        db.write([](Database& d) { addAccount(d, "ada"); });
        // The insert of grace succeeds before the second ada throws. A count of 1 afterwards
        // therefore shows that grace was undone too.
        EXPECT_THROW(db.write([](Database& d) {
            addAccount(d, "grace");
            addAccount(d, "ada");
        }),
            std::runtime_error);
        EXPECT_EQ(accountCount(db), 1) << "the failed write leaves nothing half done";
    }
    Database reopened(_file);
    EXPECT_EQ(accountCount(reopened), 1);
}

TEST_F(DatabaseTest, RefusesAFileFromANewerServer)
{
    {
        Database db(_file);
        // The stored schema number is raised by hand, and the end of the scope closes the file
        // before it is opened again.
        db.write([](Database& d) { d.execute("PRAGMA user_version=999"); });
    }
    EXPECT_THROW(Database{_file}, std::runtime_error);
    // The parent folder does not exist, and opening must fail instead of creating it.
    EXPECT_THROW(Database{_folder / "missing" / "x.sqlite"}, std::runtime_error);
}

} // namespace
} // namespace quor::server::test
