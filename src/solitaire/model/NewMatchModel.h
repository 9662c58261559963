#pragma once

#include "engine/serial/Value.h"

#include <string>

namespace quor::solitaire {

/// The id of the match that the last create-match request made.
class NewMatchModel {
public:
    std::string matchId;

    /// The reply is the new id, as text or a number; anything else keeps the id, with a warning.
    NewMatchModel& parse(const serial::Value& reply);
};

} // namespace quor::solitaire
