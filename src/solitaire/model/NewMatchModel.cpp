/*
 * Stores a create-match reply as text; parse returns the same object either way, so a refusal
 * shows only in the log.
 */
#include "solitaire/model/NewMatchModel.h"

#include "core/logging/Log.h"

namespace quor::solitaire {

NewMatchModel& NewMatchModel::parse(const serial::Value& reply)
{
    if (!reply.isString() && !reply.isNumber()) {
        core::Log::warn("NewMatchModel: the reply holds no match id: ", reply.toText());
        return *this;
    }
    matchId = reply.toText();
    return *this;
}

} // namespace quor::solitaire
