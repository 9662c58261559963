#include "native/analytics/AnalyticsHit.h"

#include <nlohmann/json.hpp>

namespace quor::native {

const char* AnalyticsHit::kindName(HitKind kind)
{
    switch (kind) {
    case HitKind::Session:
        return "session";
    case HitKind::Event:
        return "event";
    case HitKind::View:
        return "view";
    case HitKind::Exception:
        return "exception";
    case HitKind::Transaction:
        return "transaction";
    case HitKind::Item:
        return "item";
    }
    return "event";
}

std::string AnalyticsHit::line() const
{
    nlohmann::ordered_json record = {{"hit", kindName(kind)}, {"time", wallMs}};
    for (const auto& [name, value] : fields) {
        record[name] = value;
    }
    // Texts that are not UTF-8 are replaced rather than refused, so a hit always reaches the file.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace quor::native
