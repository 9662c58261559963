#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace quor::bench {

/// The floor of a durable record write on this machine: a fresh SQLite file in WAL mode with
/// full syncs, holding one row that each write replaces in a transaction of its own, on disk
/// before write() returns. Throws std::runtime_error when SQLite refuses.
class BareDurableWrite {
public:
    explicit BareDurableWrite(const std::filesystem::path& file);

    void write(const std::string& bytes);

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };

    void execute(const char* sql);

    std::unique_ptr<sqlite3, CloseDatabase> _db;
    std::unique_ptr<sqlite3_stmt, Finalize> _update;
};

} // namespace quor::bench
