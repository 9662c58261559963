#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace quor::server {

/// One prepared SQL statement. Parameters are numbered from 1, columns from 0.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t number);
    /// True while a row is there to read; throws on an error.
    bool step();
    std::string text(int column) const;
    std::int64_t number(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
};

/// The server's one SQLite file, in WAL mode with full syncs, its schema brought up to date when
/// opened. All work goes through read() or write() under one lock, so any thread may call them;
/// a write is one transaction, committed to disk before write() returns, and rolled back whole
/// when its function throws.
class Database {
public:
    using Work = std::function<void(Database&)>;

    /// Opens or makes the file; throws std::runtime_error when it cannot.
    explicit Database(const std::filesystem::path& file);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    void read(const Work& work);
    void write(const Work& work);

    /// Only inside read() or write().
    Statement prepare(std::string_view sql);
    void execute(std::string_view sql);
    std::int64_t lastInsertId() const;

    int schemaVersion();
    static int latestSchemaVersion();

private:
    void migrate();

    sqlite3* _db = nullptr;
    std::mutex _lock;
};

} // namespace quor::server
