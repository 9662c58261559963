#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quor::native {

enum class HitKind { Session, Event, View, Exception, Transaction, Item };

/// One queued record of the tracker, with its fields in order, stamped on the wall clock.
struct AnalyticsHit {
    HitKind kind = HitKind::Event;
    std::int64_t wallMs = 0;
    std::vector<std::pair<std::string, std::string>> fields;

    /// One line of JSON, without its line end.
    std::string line() const;
    static const char* kindName(HitKind kind);
};

} // namespace quor::native
