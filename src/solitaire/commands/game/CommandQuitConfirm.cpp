/*
 * Closes a game that the other player has quit. The quit and the loss are recorded first, whatever
 * follows; then the flow passes through an optional popup and an optional slot machine, and each
 * branch leads to upload(), which completes the command. _stalemate is stored by run() because
 * toSlotMachine() needs it later, when the popup's button is pressed.
 */
#include "solitaire/commands/game/CommandQuitConfirm.h"

#include "common/assets/Localization.h"
#include "engine/runtime/Random.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/commands/game/GameFlowView.h"
#include "solitaire/commands/game/MatchEndUpload.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/view/game/quest/AchievementTracker.h"

#include <utility>

namespace quor::solitaire {

namespace {
constexpr double SECOND_SPIN_CHANCE = 0.5;
}

CommandQuitConfirm::CommandQuitConfirm(std::shared_ptr<GameModel> game, Callback onComplete)
    : AbstractGameCommand(std::move(onComplete)), _game(std::move(game))
{
}

void CommandQuitConfirm::run()
{
    _game->quit();
    AchievementTracker::onLose();
    if (_game->getCreepyCountdownCount() == 0) {
        upload();
        return;
    }
    using common::Localization;
    _stalemate = _game->getOurStuckState();
    const bool toSlots = _stalemate || _game->getMyStuckState();
    const auto message = _stalemate
        ? Localization::getString("quit_stalemate")
        : Localization::getStringAndSubstitute("quit_they_quit", {_game->matchModel().getTheirDisplayName()});
    auto popup = std::make_shared<PopupModel>(Localization::getString("quit_game_over"), message,
        std::vector<std::string>{Localization::getString("okay")},
        std::vector<PopupModel::Callback>{
            toSlots ? keep(&CommandQuitConfirm::toSlotMachine) : keep(&CommandQuitConfirm::upload)});
    popup->priority = PopupModel::POPUP_PRIORITY_HIGH;
    GameFlowView::installed()->showPopup(popup);
}

void CommandQuitConfirm::toSlotMachine()
{
    if (Constants::SLOTMACHINE_ENABLED() == 0) {
        upload();
        return;
    }
    // In a stalemate a draw of 0.3 gives 2 spins and 0.7 gives 1. A player who was stuck alone
    // gets 1, and no number is drawn.
    const std::int32_t spins = 1 + (_stalemate && Random::uniform() < SECOND_SPIN_CHANCE ? 1 : 0);
    // When the machine does not open, the upload is started from here, as the command would
    // otherwise not complete.
    if (!GameFlowView::installed()->openSlotMachine(spins, keep(&CommandQuitConfirm::upload))) {
        upload();
    }
}

void CommandQuitConfirm::upload()
{
    MatchEndUpload::matchThenProgress(_game, keep(&CommandQuitConfirm::done));
}

} // namespace quor::solitaire
