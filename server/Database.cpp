/*
 * Wraps one SQLite connection and brings its file's schema up to date when it opens. Callers hand
 * a function to read() or write(), which takes the lock, and inside it they prepare a Statement,
 * bind its parameters and step through its rows. write() also puts a transaction around the
 * function, so an exception thrown anywhere in it undoes the whole of it. SQLite's error codes
 * turn into std::runtime_error, so callers have no codes to check. The length of Migrations is the
 * schema version this server works with, and the file's user_version says how many of the steps it
 * already has.
 */
#include "server/Database.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <array>
#include <stdexcept>

namespace quor::server {
namespace {
// Threads of this process queue on _lock, so this wait only matters when another connection holds
// the file.
constexpr int BusyTimeoutMs = 5000;

// Each step takes the schema from the one before it; the first starts from an empty file.
// Steps are never edited once released: a change is a new step.
constexpr std::array Migrations = {
    R"sql(
        CREATE TABLE accounts (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            name TEXT NOT NULL UNIQUE,
            salt TEXT NOT NULL,
            hash TEXT NOT NULL,
            created_ms INTEGER NOT NULL);
        CREATE TABLE tokens (
            hash TEXT PRIMARY KEY,
            account INTEGER NOT NULL REFERENCES accounts(id),
            expires_ms INTEGER NOT NULL);
        CREATE INDEX tokens_by_account ON tokens(account);
        CREATE TABLE player_blobs (
            account INTEGER NOT NULL REFERENCES accounts(id),
            kind TEXT NOT NULL,
            body TEXT NOT NULL,
            revision INTEGER NOT NULL,
            PRIMARY KEY (account, kind));
        )sql",
    // Lists and maps are JSON texts; members names everyone a match was ever listed to.
    R"sql(
        CREATE TABLE matches (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            creator INTEGER NOT NULL REFERENCES accounts(id),
            mode TEXT NOT NULL,
            open INTEGER NOT NULL,
            status TEXT NOT NULL,
            blob TEXT NOT NULL,
            blob_revision INTEGER NOT NULL,
            match_revision INTEGER NOT NULL,
            conversation_count INTEGER NOT NULL DEFAULT 0,
            players TEXT NOT NULL,
            invited TEXT NOT NULL,
            next_turn TEXT NOT NULL,
            states TEXT NOT NULL,
            last_uploads TEXT NOT NULL);
        CREATE INDEX matches_open ON matches(open) WHERE open = 1;
        CREATE TABLE match_members (
            account INTEGER NOT NULL REFERENCES accounts(id),
            match INTEGER NOT NULL REFERENCES matches(id),
            PRIMARY KEY (account, match));
        )sql",
    // A match's chat lines by position from 0; each account's push devices and badge count.
    R"sql(
        CREATE TABLE conversation_lines (
            match INTEGER NOT NULL REFERENCES matches(id),
            position INTEGER NOT NULL,
            sender TEXT NOT NULL,
            message TEXT NOT NULL,
            timestamp_ms INTEGER NOT NULL,
            PRIMARY KEY (match, position));
        CREATE TABLE devices (
            account INTEGER NOT NULL REFERENCES accounts(id),
            device TEXT NOT NULL,
            sequence INTEGER NOT NULL,
            added_ms INTEGER NOT NULL,
            PRIMARY KEY (account, device));
        CREATE TABLE badge_counts (
            account INTEGER PRIMARY KEY REFERENCES accounts(id),
            count INTEGER NOT NULL);
        )sql",
    // Requests waiting in their recipients' inboxes; each account's store purchases, from the
    // moment the game opens one to its completion or cancellation.
    R"sql(
        CREATE TABLE app_requests (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            recipient INTEGER NOT NULL REFERENCES accounts(id),
            sender INTEGER NOT NULL REFERENCES accounts(id),
            message TEXT NOT NULL,
            data TEXT NOT NULL,
            created_ms INTEGER NOT NULL);
        CREATE INDEX app_requests_by_recipient ON app_requests(recipient);
        CREATE TABLE purchases (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            account INTEGER NOT NULL REFERENCES accounts(id),
            store TEXT NOT NULL,
            status TEXT NOT NULL,
            receipt TEXT NOT NULL DEFAULT '',
            created_ms INTEGER NOT NULL,
            updated_ms INTEGER NOT NULL);
        CREATE INDEX purchases_by_account ON purchases(account);
        )sql",
    // The social network's own records: each account's one score, the achievement pages it has
    // reached, and the stories it posted to its feed.
    R"sql(
        CREATE TABLE social_scores (
            account INTEGER PRIMARY KEY REFERENCES accounts(id),
            score INTEGER NOT NULL,
            updated_ms INTEGER NOT NULL);
        CREATE TABLE social_achievements (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            account INTEGER NOT NULL REFERENCES accounts(id),
            url TEXT NOT NULL,
            created_ms INTEGER NOT NULL,
            UNIQUE (account, url));
        CREATE TABLE feed_posts (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            account INTEGER NOT NULL REFERENCES accounts(id),
            type TEXT NOT NULL,
            link TEXT NOT NULL,
            picture TEXT NOT NULL,
            caption TEXT NOT NULL,
            description TEXT NOT NULL,
            message TEXT NOT NULL,
            created_ms INTEGER NOT NULL);
        CREATE INDEX feed_posts_by_account ON feed_posts(account);
        )sql",
    // The pushes waiting for each registered device, in the order they were made; an id is never
    // used twice, so a device can tell every push apart.
    R"sql(
        CREATE TABLE pushes (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            device TEXT NOT NULL,
            kind TEXT NOT NULL,
            match INTEGER NOT NULL,
            sender INTEGER NOT NULL,
            message TEXT NOT NULL,
            created_ms INTEGER NOT NULL);
        CREATE INDEX pushes_by_device ON pushes(device, id);
        )sql",
    // The game's own records on the social network: the application tokens, each with the digest
    // of the app secret it was issued under, and the achievement pages the game registered.
    R"sql(
        CREATE TABLE app_tokens (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            hash TEXT NOT NULL UNIQUE,
            secret_hash TEXT NOT NULL,
            created_ms INTEGER NOT NULL);
        CREATE TABLE app_achievements (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            url TEXT NOT NULL UNIQUE,
            display_order INTEGER NOT NULL,
            created_ms INTEGER NOT NULL);
        )sql",
};

// Reads the message from the connection's last error, so it has to run before any other call on
// the same connection replaces it.
[[noreturn]] void fail(sqlite3* db, std::string_view what)
{
    throw std::runtime_error(fmt::format("database: {}: {}", what, db ? sqlite3_errmsg(db) : "no connection"));
}
} // namespace

// Compiles only the first statement in sql, since the tail pointer is null; use execute() for
// several. On failure SQLite leaves _statement null, so the throw leaks nothing even though the
// destructor does not run.
Statement::Statement(sqlite3* db, std::string_view sql) : _db(db)
{
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr) != SQLITE_OK)
        fail(db, "prepare");
}

// Must run before the connection closes. Statements local to a read() or write() function meet
// this, and are gone before the COMMIT or ROLLBACK that follows.
Statement::~Statement()
{
    sqlite3_finalize(_statement);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary string may die before
// step(). A view whose data() is null binds SQL NULL rather than an empty text.
Statement& Statement::bind(int index, std::string_view text)
{
    if (sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail(_db, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t number)
{
    if (sqlite3_bind_int64(_statement, index, number) != SQLITE_OK)
        fail(_db, "bind");
    return *this;
}

// Nothing runs until this is called: an INSERT, UPDATE or DELETE needs one step() to take effect
// and then gives false. The column readers are only meaningful after it returned true.
bool Statement::step()
{
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    fail(_db, "step");
}

// Takes the length from SQLite instead of looking for a terminator, so zero bytes inside a value
// survive. NULL and an empty value both come back as an empty string; isNull() tells them apart.
std::string Statement::text(int column) const
{
    const auto* bytes = sqlite3_column_blob(_statement, column);
    const int size = sqlite3_column_bytes(_statement, column);
    if (!bytes)
        return {};
    return {static_cast<const char*>(bytes), static_cast<std::size_t>(size)};
}

// SQL NULL reads as 0, so ask isNull() where the difference matters.
std::int64_t Statement::number(int column) const
{
    return sqlite3_column_int64(_statement, column);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

Database::Database(const std::filesystem::path& file)
{
    // NOMUTEX leaves out SQLite's own lock on the connection, which makes _lock the only thing
    // that keeps two threads from using it at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // SQLite usually hands back a connection even when opening fails, and it still has to be
    // closed.
    if (sqlite3_open_v2(file.string().c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        // Copied before the close, because the message belongs to the connection.
        const std::string reason = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error(fmt::format("database: cannot open {}: {}", file.string(), reason));
    }
    sqlite3_busy_timeout(_db, BusyTimeoutMs);
    try {
        // WAL mode stays with the file, but synchronous and foreign_keys belong to the connection
        // and must be set at each opening. SQLite ignores a change of foreign_keys inside a
        // transaction, so it comes before migrate().
        execute("PRAGMA journal_mode=WAL");
        execute("PRAGMA synchronous=FULL");
        execute("PRAGMA foreign_keys=ON");
        migrate();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the connection is closed here.
        sqlite3_close(_db);
        throw;
    }
}

Database::~Database()
{
    sqlite3_close(_db);
}

// Opens no transaction; the lock alone keeps this process's writes out while work runs. The mutex
// is not recursive, so work must not call read() or write() again, directly or through another
// class.
void Database::read(const Work& work)
{
    std::lock_guard guard(_lock);
    work(*this);
}

void Database::write(const Work& work)
{
    std::lock_guard guard(_lock);
    // IMMEDIATE claims SQLite's write lock up front, so waiting for another writer happens here
    // and not halfway through work.
    execute("BEGIN IMMEDIATE");
    try {
        work(*this);
        execute("COMMIT");
    } catch (...) {
        // Called directly, not through execute(), so that a failing rollback cannot throw and
        // replace the exception that led here. SQLite may already have rolled back by itself.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

Statement Database::prepare(std::string_view sql)
{
    return Statement(_db, sql);
}

// Runs every statement in sql, which the migration steps rely on. The copy into a std::string
// supplies the terminator that sqlite3_exec needs and a string_view may lack.
void Database::execute(std::string_view sql)
{
    char* error = nullptr;
    if (sqlite3_exec(_db, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("database: " + reason);
    }
}

// The value belongs to the connection, so read it in the same write() as the insert; after that
// another thread's insert may have changed it.
std::int64_t Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(_db);
}

// SQLite starts a new file at 0, which here means that no step has run.
int Database::schemaVersion()
{
    auto statement = prepare("PRAGMA user_version");
    return statement.step() ? static_cast<int>(statement.number(0)) : 0;
}

int Database::latestSchemaVersion()
{
    return static_cast<int>(Migrations.size());
}

// Runs the steps the file lacks, counting from its version. A file at 5 runs the steps at index 5
// and 6, setting the version to 6 and then 7, while a file already at 7 runs none. The constructor
// calls it before another thread can have the object, so it takes no lock.
void Database::migrate()
{
    const int current = schemaVersion();
    // A file with more steps than this list has tables this code does not know, so it is refused
    // before anything is changed.
    if (current > latestSchemaVersion())
        throw std::runtime_error(
            fmt::format("database: schema {} is newer than this server's {}", current, latestSchemaVersion()));
    for (int version = current; version < latestSchemaVersion(); ++version) {
        execute("BEGIN IMMEDIATE");
        try {
            execute(Migrations.at(static_cast<std::size_t>(version)));
            // Set in the same transaction as the step, so an interruption leaves both or neither.
            // Otherwise the next start could repeat a CREATE TABLE and fail.
            execute(fmt::format("PRAGMA user_version={}", version + 1));
            execute("COMMIT");
        } catch (...) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
}

} // namespace quor::server
