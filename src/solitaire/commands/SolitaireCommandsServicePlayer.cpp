/*
 * Starts the commands that fetch the player's own data and those that post achievements and
 * currency. Each call hands its arguments straight to create() and holds no state between calls.
 */
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/GetAchievementsCommand.h"
#include "solitaire/commands/service/GetCurrencyCommand.h"
#include "solitaire/commands/service/GetMeDataCommand.h"
#include "solitaire/commands/service/GetVersionCommand.h"
#include "solitaire/commands/service/PostAchievementsCommand.h"
#include "solitaire/commands/service/PostCurrencyCommand.h"

namespace quor::solitaire {

void SolitaireCommandsService::getMeData(Callback onComplete)
{
    create<GetMeDataCommand>(std::move(onComplete));
}

void SolitaireCommandsService::getAchievements(Callback onComplete)
{
    create<GetAchievementsCommand>(std::move(onComplete));
}

void SolitaireCommandsService::getCurrency(Callback onComplete)
{
    create<GetCurrencyCommand>(std::move(onComplete));
}

void SolitaireCommandsService::getVersion(const std::string& branchName, Callback onComplete, bool dispach)
{
    create<GetVersionCommand>(branchName, std::move(onComplete), dispach);
}

void SolitaireCommandsService::postAchievements(std::shared_ptr<AchievementsBlob> achievementBlob, Callback onComplete)
{
    // The shared pointer is moved on without copying the blob here. The completion has no
    // argument, so it can't tell a stored upload from a skipped error;
    // CommandCheckForOfflineRewards therefore makes its own subclass of this command.
    create<PostAchievementsCommand>(std::move(achievementBlob), std::move(onComplete));
}

void SolitaireCommandsService::postCurrency(std::shared_ptr<CurrencyBlob> currencyBlob, Callback onComplete)
{
    create<PostCurrencyCommand>(std::move(currencyBlob), std::move(onComplete));
}

} // namespace quor::solitaire
