/*
 * Turns the countdown entry at the game's cursor into a one-button popup, or completes without
 * showing anything when there is no entry. The two helpers choose the texts from the count and
 * from whose turn was missed; run() chooses the pictures and ties the button to done().
 */
#include "solitaire/commands/game/CommandCreepyCountdown.h"

#include "common/assets/Localization.h"
#include "solitaire/commands/game/GameFlowView.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/PopupModel.h"

#include <string>
#include <utility>

namespace quor::solitaire {

namespace {
constexpr std::uint32_t BLACK = 0x000000;
constexpr std::int32_t OKAY_BUTTON = 0;
constexpr std::int32_t UNPICTURED_ICON = 5;

std::string header(std::int32_t num)
{
    using common::Localization;
    return Localization::getString(num == 1 ? "game_move_fail_header_one" : "game_move_fail_header") + "\n"
        + Localization::getString("game_move_fail_header_sub");
}

std::string message(GameModel& game, const GameModelCreepyCountdown& countdown)
{
    using common::Localization;
    if (countdown.playerIndex == game.myPlayerIndex()) {
        return Localization::getString("game_move_fail_you");
    }
    // The player's own miss has one text whatever the count. For the other player the text changes
    // once the count is down to 0.
    const auto key = countdown.num > 0 ? "game_move_fail_them" : "game_move_fail_them_zero";
    return Localization::getStringAndSubstitute(key, {game.matchModel().getTheirDisplayName()});
}
} // namespace

CommandCreepyCountdown::CommandCreepyCountdown(std::shared_ptr<GameModel> game, Callback onComplete)
    : AbstractGameCommand(std::move(onComplete)), _game(std::move(game))
{
}

void CommandCreepyCountdown::run()
{
    const auto countdown = _game->getCreepyCountdown();
    if (!countdown) {
        done();
        return;
    }
    // A count of 3 gives picture 3 and icon 3. A count of 7 or -1 lies outside 0 to 4 and gives
    // picture 0 with icon 5.
    const bool pictured = countdown->num >= 0 && countdown->num <= MAX_PICTURED_COUNT;
    const auto picture = std::to_string(pictured ? countdown->num : 0);
    const auto icon = std::to_string(pictured ? countdown->num : UNPICTURED_ICON);
    auto& view = *GameFlowView::installed();
    auto popup = std::make_shared<PopupModel>(header(countdown->num), message(*_game, *countdown),
        std::vector<std::string>{common::Localization::getString("okay")},
        std::vector<PopupModel::Callback>{keep(&CommandCreepyCountdown::done)});
    popup->mainImage = view.image("game_countdown_" + picture);
    popup->bottomImage = view.image("game_countdown_" + picture + "_ol");
    popup->icon = view.atlasImage("ingame-miss_count_numbers_" + icon);
    popup->headerColor = BLACK;
    // An index into the labels above, so it has to follow the okay button if the buttons change.
    popup->autoClose = OKAY_BUTTON;
    view.showPopup(popup);
}

} // namespace quor::solitaire
