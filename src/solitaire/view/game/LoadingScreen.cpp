/*
 * Shows a cycling loading text and reports onDone once the current game's record is fresh. The
 * first draw() calls start(), which either schedules finish() after a short delay or, when the
 * record is behind, waits for the game's onChange and unpauses the poller. finish() and
 * onDispose() share stop(), which ends the timer, the delayed call and the connection.
 */
#include "solitaire/view/game/LoadingScreen.h"

#include "common/assets/Localization.h"
#include "common/ui/ComponentRegistry.h"
#include "core/utils/DelayedCall.h"
#include "engine/runtime/Timer.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/RefreshMatchesCommand.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/SolitaireModel.h"

#include <array>

namespace quor::solitaire {

namespace {
// Successive ticks show one, two and three dots and then none, so a round takes four ticks, or 4/3
// of a second.
constexpr std::array<const char*, 4> ELLIPSES{".", "..", "...", ""};

/// The current game's match record is behind the server's, completed matches included.
bool currentGameIsBehind()
{
    const auto& game = SolitaireModel::currentGameModel();
    // No game, or a match without an id, counts as up to date, so the screen moves on after the
    // short delay instead of waiting for a change.
    if (!game) {
        return false;
    }
    const auto& matchId = game->matchModel().id;
    return matchId && SolitaireModel::isMatchOutOfDate(*matchId, false);
}
} // namespace

void Loading::registerClass()
{
    common::ComponentRegistry::add<Loading>(NAME);
}

void Loading::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    marks.skinnable("loadingLabel");
}

void Loading::initialize()
{
    common::QuorComponent::initialize();
    if (loadingLabel) {
        loadingLabel->setText(common::Localization::getString(LOADING_TEXT));
    }
}

void Loading::draw()
{
    common::QuorComponent::draw();
    if (!std::exchange(_started, true)) {
        start();
    }
}

void Loading::start()
{
    _timer = create<Timer>(TICK_MS);
    _timer->onTimer.add(*this, [this] { tick(); });
    _timer->start();
    if (!currentGameIsBehind()) {
        _finishCall = core::DelayedCall::call(FRESH_DELAY_SECONDS, bind([this] { finish(); }));
        return;
    }
    // The game is not null here, as currentGameIsBehind() is false without one. The listener is
    // connected before the poller wakes, so that a quick fetch is not missed.
    _gameChange = SolitaireModel::currentGameModel()->onChange.add(*this, [this](GameModel&) { finish(); });
    // With a current game set, the poller's first fetch is that match's record.
    SolitaireCommandsService::refreshMatchesCommand().setPaused(false);
}

void Loading::tick()
{
    if (loadingLabel) {
        loadingLabel->setText(common::Localization::getString(LOADING_TEXT) + ELLIPSES[_ellipsis]);
    }
    _ellipsis = (_ellipsis + 1) % ELLIPSES.size();
}

void Loading::finish()
{
    // The flag lets onDone go out only once, and stop() runs first so that listeners find nothing
    // still pending.
    if (std::exchange(_finished, true)) {
        return;
    }
    stop();
    onDone.dispatch(*this);
}

void Loading::stop()
{
    if (_timer) {
        _timer->stop();
        _timer.reset();
    }
    if (_finishCall) {
        _finishCall->stop();
        _finishCall.reset();
    }
    _gameChange.disconnect();
}

void Loading::onDispose()
{
    stop();
    common::QuorComponent::onDispose();
}

} // namespace quor::solitaire
