/*
 * Logs the name it was given, then calls done() for Ends::AtOnce; for Ends::Never it returns and
 * leaves the completion callback uncalled.
 */
#include "solitaire/commands/game/CommandNotBuiltYet.h"

#include "core/logging/Log.h"

#include <utility>

namespace quor::solitaire {

CommandNotBuiltYet::CommandNotBuiltYet(std::string name, Ends ends, Callback onComplete)
    : AbstractGameCommand(std::move(onComplete)), _name(std::move(name)), _ends(ends)
{
}

void CommandNotBuiltYet::run()
{
    core::Log::info("not built yet: " + _name);
    if (_ends == Ends::AtOnce) {
        done();
    }
}

} // namespace quor::solitaire
