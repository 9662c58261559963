#pragma once

#include "engine/serial/Value.h"

#include <optional>
#include <string>

namespace quor::solitaire {

/// Whether a match record from the server can be merged whole: texts where texts belong,
/// numbers or numeric texts for the counters, lists of ids, and player states and profiles that
/// are objects (or, for states, their JSON text) of plain values. The problem, or nothing.
/// Data that is not an object passes: merging it changes nothing.
std::optional<std::string> checkMatchRecord(const serial::Value& data);

} // namespace quor::solitaire
