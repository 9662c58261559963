#include "BareDurableWrite.h"

#include <sqlite3.h>

#include <stdexcept>

namespace quor::bench {

void BareDurableWrite::CloseDatabase::operator()(sqlite3* db) const
{
    // sqlite3_close refuses while a statement is open; _update is declared after _db and so is
    // finalized first.
    sqlite3_close(db);
}

void BareDurableWrite::Finalize::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

BareDurableWrite::BareDurableWrite(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the check, since SQLite usually hands back a handle even when opening fails.
    _db.reset(db);
    if (opened != SQLITE_OK)
        throw std::runtime_error("bare write: cannot open " + file.string());
    execute("PRAGMA journal_mode=WAL");
    execute("PRAGMA synchronous=FULL");
    execute("CREATE TABLE records (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
    execute("INSERT INTO records (id, body) VALUES (1, '')");
    sqlite3_stmt* update = nullptr;
    if (sqlite3_prepare_v2(_db.get(), "UPDATE records SET body = ? WHERE id = 1", -1, &update, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("bare write: ") + sqlite3_errmsg(_db.get()));
    _update.reset(update);
}

void BareDurableWrite::write(const std::string& bytes)
{
    execute("BEGIN IMMEDIATE");
    // A statement that has been stepped must be reset before it accepts a new binding.
    sqlite3_reset(_update.get());
    sqlite3_bind_text(_update.get(), 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(_update.get()) != SQLITE_DONE) {
        sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw std::runtime_error(std::string("bare write: ") + sqlite3_errmsg(_db.get()));
    }
    execute("COMMIT");
}

void BareDurableWrite::execute(const char* sql)
{
    if (sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("bare write: ") + sqlite3_errmsg(_db.get()));
}

} // namespace quor::bench
