/*
 * Keeps a process-wide table, by game id, of uploads still owed to the server. remember() adds or
 * refreshes an entry, and resendAll() starts uploads for the present login. The end of a resend
 * only clears its flag; entries leave through forget() or when their game no longer exists.
 */
#include "solitaire/commands/service/UnsentGames.h"

#include "solitaire/commands/service/CompletionWatch.h"
#include "solitaire/commands/service/PostUberMatchData.h"
#include "solitaire/model/GameModel.h"

#include <map>
#include <vector>

namespace quor::solitaire {

namespace {
struct Entry {
    std::weak_ptr<GameModel> game;
    std::string login;
    bool resending = false;
};

std::map<std::string, Entry>& entries()
{
    static std::map<std::string, Entry> unsent;
    return unsent;
}

// Looks the entry up again by id, because forget() may have erased it while the resend was out.
void resendEnded(const std::string& gameId)
{
    if (const auto found = entries().find(gameId); found != entries().end()) {
        found->second.resending = false;
    }
}
} // namespace

void UnsentGames::remember(const std::shared_ptr<GameModel>& game)
{
    // An existing entry keeps its resending flag, so remembering a game again during a resend does
    // not start a second one.
    auto& entry = entries()[game->id()];
    entry.game = game;
    entry.login = AbstractServiceCommand::currentLogin();
}

void UnsentGames::forget(const std::string& gameId)
{
    entries().erase(gameId);
}

bool UnsentGames::isUnsent(const std::string& gameId)
{
    return entries().contains(gameId);
}

void UnsentGames::resendAll()
{
    const auto login = AbstractServiceCommand::currentLogin();
    // Strong references keep the games alive between the walk and their upload.
    std::vector<std::shared_ptr<GameModel>> due;
    for (auto entry = entries().begin(); entry != entries().end();) {
        const auto game = entry->second.game.lock();
        if (!game) {
            entry = entries().erase(entry);
            continue;
        }
        if (entry->second.login == login && !entry->second.resending) {
            entry->second.resending = true;
            due.push_back(game);
        }
        ++entry;
    }
    // Started after the walk: a resend may end, and change the entries, before create returns.
    for (const auto& game : due) {
        const auto ended = [gameId = game->id()] { resendEnded(gameId); };
        create<PostUberMatchData>(game, CompletionWatch::watch(ended, ended), GameUploadCommand::Mode::Resend);
    }
}

} // namespace quor::solitaire
