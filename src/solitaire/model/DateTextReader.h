#pragma once

#include <optional>
#include <string_view>

namespace quor::solitaire {

/// Reads back the date texts that game records carry, "Fri Jun 22 17:57:14 GMT-0700 2012":
/// weekday, month, day, time, "GMT" with the signed offset, year. Nothing for any other text.
std::optional<double> readDateText(std::string_view text);

} // namespace quor::solitaire
