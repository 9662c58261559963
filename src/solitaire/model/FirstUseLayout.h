#pragma once

#include "engine/serial/Value.h"

namespace quor::solitaire {

/// The fixed, winnable solo layout of the first-use game, as a game record object. It carries no
/// status, so a game laid out from it stays "notset", and three moves a turn.
serial::Value firstUseLayout();

} // namespace quor::solitaire
