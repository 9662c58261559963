#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/GetMatchesCommand.h"

namespace quor::solitaire {

void SolitaireCommandsService::getMatches(Callback onComplete)
{
    create<GetMatchesCommand>(std::move(onComplete));
}

} // namespace quor::solitaire
