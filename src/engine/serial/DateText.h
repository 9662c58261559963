#pragma once

#include <string>

namespace quor::serial {

/// A date as the runtime prints it, in universal time: "Thu Jan 1 00:00:00 GMT+0000 1970".
std::string dateToText(double ms);
/// A date as JSON carries it, "1970-01-01T00:00:00.000Z"; empty for a date out of range.
std::string dateToIso(double ms);

} // namespace quor::serial
