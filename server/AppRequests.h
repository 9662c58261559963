#pragma once

#include "server/Database.h"
#include "server/Exchange.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quor::server {

/// The requests players send each other (gifts, mostly), each waiting in its recipient's inbox
/// until the recipient deletes it. The sender is always the caller that posted it.
class AppRequests {
public:
    struct Request {
        std::int64_t id = 0;
        std::int64_t sender = 0;
        std::int64_t recipient = 0;
        std::string message;
        /// The payload as the sender's game wrote it, opaque to the server.
        std::string data;
        std::int64_t createdMs = 0;
    };

    static constexpr std::size_t MaxRequests = 50;
    static constexpr std::size_t MaxMessageBytes = 1024;
    static constexpr std::size_t MaxDataBytes = 4096;

    AppRequests(Database& database, std::function<std::int64_t()> nowMs);

    /// Stores every record of body, a JSON list of {"message","to","data"}, or none of them when
    /// any is malformed or names no account. The same record from the same sender again within a
    /// minute is taken for a resent request and stored once.
    Reply post(std::int64_t sender, const std::string& body);
    /// Oldest first.
    std::vector<Request> pending(std::int64_t recipient);
    /// False when no request of that id waits for that recipient.
    bool remove(std::int64_t recipient, std::int64_t id);

private:
    Database& _database;
    std::function<std::int64_t()> _nowMs;
};

} // namespace quor::server
