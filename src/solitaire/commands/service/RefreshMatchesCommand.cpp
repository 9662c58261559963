/*
 * Polls for changed matches, games and conversations, waiting longer after each quiet round. A
 * timer tick runs getData, which fetches the game on screen if it is out of date and otherwise
 * polls the match list. After a list poll at most one further fetch starts; if none does, the
 * timer is set again. A completed fetch goes through tickle, which puts the wait back to zero, so
 * remaining changes are picked up at once. _waitingOnQuorvane keeps the timer off while a request
 * is out, so each way a request can end must clear it before calling startTimer.
 */
#include "solitaire/commands/service/RefreshMatchesCommand.h"

#include "engine/runtime/Timer.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/CompletionWatch.h"
#include "solitaire/commands/service/GetConversationCommand.h"
#include "solitaire/commands/service/GetMatchDataCommand.h"
#include "solitaire/commands/service/UnsentGames.h"
#include "solitaire/model/SolitaireModel.h"

#include <algorithm>

namespace quor::solitaire {

namespace {
constexpr double msPerSecond = 1000;
constexpr int fireOnce = 1;
} // namespace

void RefreshMatchesCommand::onCreate()
{
    // Fires once per start; startTimer sets the next delay after an answer, so a slow request is
    // not overtaken by the next tick.
    _timer = create<Timer>(0, fireOnce);
    _timer->onTimer.add(*this, bind([this] { getData(); }));
}

void RefreshMatchesCommand::onDispose()
{
    // Callbacks still waiting are dropped without being called.
    _timer->dispose();
    _tickleCallMe.clear();
}

void RefreshMatchesCommand::tickle(SharedCallback callMeWhenDone)
{
    // Compares pointers, so the same shared callback queued twice is called once, while two
    // separate callbacks that do the same are both called.
    if (callMeWhenDone
        && std::find(_tickleCallMe.begin(), _tickleCallMe.end(), callMeWhenDone) == _tickleCallMe.end()) {
        _tickleCallMe.push_back(std::move(callMeWhenDone));
    }
    // Takes effect even when startTimer returns early: the first wait after the pause or the
    // pending request is then zero.
    _count = 0;
    startTimer();
}

void RefreshMatchesCommand::setPaused(bool paused)
{
    _paused = paused;
    if (paused) {
        _timer->stop();
        return;
    }
    _count = 0;
    startTimer();
}

void RefreshMatchesCommand::startTimer()
{
    if (_paused || _waitingOnQuorvane || isDisposed()) {
        return;
    }
    _timer->reset();
    // The wait grows with the square of the count: 0, 1, 4 and 9 seconds for counts 0 to 3. The
    // cast makes the whole product a double, so a large count does not overflow an int.
    _timer->setDelayMs(static_cast<double>(_count) * _count * msPerSecond);
    ++_count;
    _timer->start();
}

void RefreshMatchesCommand::getData()
{
    _waitingOnQuorvane = true;
    if (const auto& current = SolitaireModel::currentGameModel()) {
        if (getMatchData(current->matchModelRef(), false)) {
            return;
        }
    }
    // A list poll that ends without completing (its login was replaced) counts as done.
    const auto finished = bind([this] { onGetMatchesComplete(); });
    SolitaireCommandsService::getMatches(CompletionWatch::watch(finished, finished));
}

bool RefreshMatchesCommand::getMatchData(const std::shared_ptr<MatchModel>& match, bool ignoreIfCompleted)
{
    const auto id = match->id.value_or("");
    const bool gameOutOfDate = SolitaireModel::isMatchOutOfDate(id, ignoreIfCompleted);
    // Game data goes before conversation. If both are out of date, only the data is fetched now,
    // and the conversation gets its turn in the round that the completed fetch sets off.
    if (!gameOutOfDate && !(match->amIAPlayer() && SolitaireModel::isConversationOutOfDate(id))) {
        return false;
    }
    // Waiting before the fetch starts, since its completion may come before create returns.
    _waitingOnQuorvane = true;
    const auto fetched = CompletionWatch::watch(bind([this] { onGetDataComplete(); }), bind([this] {
        // Ended at the login screen: nothing will answer, so the back-off goes on.
        _waitingOnQuorvane = false;
        startTimer();
    }));
    if (gameOutOfDate) {
        create<GetMatchDataCommand>(match, fetched);
    } else {
        create<GetConversationCommand>(match, fetched);
    }
    return true;
}

void RefreshMatchesCommand::onGetMatchesComplete()
{
    _waitingOnQuorvane = false;
    UnsentGames::resendAll();
    const auto& current = SolitaireModel::currentGameModel();
    bool fetching = false;
    if (!current && SolitaireModel::isAnyMatchOrConversationOutOfDate()) {
        // A copy, because a fetch may complete before create returns and the list could change
        // during the loop.
        const auto listed = SolitaireModel::matches()->models;
        for (const auto& match : listed) {
            if (getMatchData(match)) {
                fetching = true;
                // One fetch at a time: with three matches out of date, the others follow in later
                // rounds.
                break;
            }
        }
    } else if (current) {
        fetching = getMatchData(current->matchModelRef());
    }
    if (!fetching) {
        startTimer();
    }
    // Moved out before the calls, since a callback may call tickle and add to _tickleCallMe. Such
    // an addition waits for the next list poll.
    const auto callbacks = std::move(_tickleCallMe);
    _tickleCallMe.clear();
    for (const auto& callback : callbacks) {
        // tickle lets no null pointer in, so this tests whether the function it points to is
        // empty.
        if (*callback) {
            (*callback)();
        }
    }
}

void RefreshMatchesCommand::onGetDataComplete()
{
    // Must come before tickle, or startTimer would see a request still pending and polling would
    // stop.
    _waitingOnQuorvane = false;
    tickle();
}

} // namespace quor::solitaire
