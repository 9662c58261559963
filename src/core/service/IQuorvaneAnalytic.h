#pragma once

#include "engine/serial/Value.h"

#include <cstdint>
#include <string>

namespace quor::core {

/// An analytics service: sessions, events, error reports, timed events and store purchases.
/// Calls arrive on the game thread and return at once; a service that sends them over the
/// network queues them itself.
class IQuorvaneAnalytic {
public:
    virtual ~IQuorvaneAnalytic() = default;

    /// The application opens a session 5 s after each return to the foreground and closes it when
    /// going to the background, unless a sign-in is under way.
    virtual void startSession() = 0;
    virtual void endSession() = 0;
    /// One event; object is a dynamic record, or null.
    virtual void logEvent(const std::string& category, const std::string& label, const serial::Value& object) = 0;
    virtual void logError(const std::string& id, const std::string& text) = 0;
    virtual void startTimedEvent(const std::string& name) = 0;
    virtual void endTimedEvent(const std::string& name) = 0;
    /// The platform id, "_" and the client version number.
    virtual void setAppVersion(const std::string& version) = 0;
    virtual void setGender(const std::string& gender) = 0;
    virtual void setUserId(const std::string& user) = 0;
    virtual void setInAppTransaction(const std::string& transactionId, const std::string& productId, double cost,
        std::int32_t quantity, const std::string& category, const std::string& currency)
        = 0;
};

} // namespace quor::core
