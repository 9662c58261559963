/*
 * Works out what a stuck player may still do and carries out the choice. run() asks the table
 * which gem would open a move, keeps the answer in _gem and branches to the solo or the two-player
 * popup. A button's handler either heads for done() or returns to run(), which builds the popup
 * anew from the state at that moment. The wording, the icon, the price and the spending all read
 * _gem, so they rely on run() having set it. The stuck states held by the game decide between gem
 * offer, pass and stalemate.
 */
#include "solitaire/commands/game/CommandNoMoreMoves.h"

#include "common/assets/Localization.h"
#include "core/logging/Log.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/game/GameFlowView.h"
#include "solitaire/commands/game/MatchEndUpload.h"
#include "solitaire/commands/game/SolitaireCommandsGame.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/game/IGameTable.h"
#include "solitaire/view/game/quest/AchievementTracker.h"
#include "solitaire/view/story/InviteableFriend.h"

#include <array>
#include <utility>

namespace quor::solitaire {

namespace {
constexpr const char* ANALYTICS_CATEGORY = "ui-nomoremoves";
constexpr std::int32_t ONE_GEM = 1;
constexpr std::int32_t FREE_SPIN = 1;
constexpr std::int32_t NO_FREE_SPIN = -1;

using common::Localization;

std::string gemName(std::int32_t gemId)
{
    return Localization::getString("gem_" + std::to_string(gemId));
}
} // namespace

CommandNoMoreMoves::CommandNoMoreMoves(
    std::shared_ptr<GameModel> game, std::weak_ptr<IGameTable> table, Callback onComplete)
    : AbstractGameCommand(std::move(onComplete)), _game(std::move(game)), _table(std::move(table))
{
}

std::int32_t CommandNoMoreMoves::gemPrice(std::int32_t gemId)
{
    // The 0 at the front lets the gem id serve as the index: id 2 reads GEM2_COST, while ids 0, -1
    // and 6 give 0.
    const std::array<std::int32_t, 6> prices{0, Constants::GEM1_COST(), Constants::GEM2_COST(), Constants::GEM3_COST(),
        Constants::GEM4_COST(), Constants::GEM5_COST()};
    return gemId > 0 && gemId < std::int32_t(prices.size()) ? prices[std::size_t(gemId)] : 0;
}

void CommandNoMoreMoves::onCreate()
{
    // The hint button stays as long as some gem would open a move. This answer is not kept; run()
    // asks the table again.
    if (const auto table = _table.lock(); table && table->canIUseGemToMakeAMove() == NO_GEM) {
        table->hideHintButton();
    }
    AbstractGameCommand::onCreate();
}

void CommandNoMoreMoves::run()
{
    _gem = usableGem();
    if (_game->isMultiPlayer()) {
        showTwoPlayerPopup();
    } else {
        showSoloPopup();
    }
}

std::int32_t CommandNoMoreMoves::usableGem() const
{
    const auto table = _table.lock();
    // A table that no longer exists counts as no usable gem, which leads to the popups without an
    // offer.
    return table ? table->canIUseGemToMakeAMove() : NO_GEM;
}

bool CommandNoMoreMoves::buyWording() const
{
    const auto& wallet = SolitaireModel::currency();
    // With no gem of this kind, 100 coins select the buying text and 99 the plain one. This
    // affects the words only: useGem() compares the coins with the gem's configured price.
    return wallet && wallet->getNumGems(_gem) == 0 && wallet->getNumCoins() >= BUY_WORDING_COINS;
}

std::shared_ptr<PopupModel> CommandNoMoreMoves::makePopup(
    const std::string& message, const std::vector<Choice>& choices)
{
    std::vector<std::string> labels;
    std::vector<PopupModel::Callback> callbacks;
    // Labels and callbacks grow in step, so the button at a given place runs the handler of the
    // choice at that place.
    for (const auto& choice : choices) {
        labels.push_back(Localization::getString(choice.label));
        callbacks.push_back(keep(choice.handler));
    }
    auto popup = std::make_shared<PopupModel>(
        Localization::getString("game_no_more_moves"), message, std::move(labels), std::move(callbacks));
    auto& view = *GameFlowView::installed();
    popup->bottomImage = view.image("game_passconfirm_ol");
    popup->mainImage = view.image("game_passconfirm");
    popup->dismissable = true;
    popup->onDismiss = keep(&CommandNoMoreMoves::dismiss);
    return popup;
}

void CommandNoMoreMoves::showGemOffer(const char* plainKey, const char* buyKey, const Choice& other)
{
    auto& view = *GameFlowView::installed();
    const auto message = Localization::getStringAndSubstitute(buyWording() ? buyKey : plainKey, {gemName(_gem)});
    const auto popup = makePopup(message, {other, {"gem", &CommandNoMoreMoves::useGem}});
    popup->icon = view.gemIcon(_gem);
    view.showPopup(popup);
    view.showGem(_gem);
}

void CommandNoMoreMoves::showSoloPopup()
{
    if (_gem != NO_GEM) {
        showGemOffer("game_no_more_moves_singleplayer", "game_no_more_moves_singleplayer_buy",
            {"new_game", &CommandNoMoreMoves::soloQuit});
        return;
    }
    GameFlowView::installed()->showPopup(makePopup(
        Localization::getString("game_no_more_moves_singleplayer_no_gem"), {{"okay", &CommandNoMoreMoves::soloQuit}}));
}

void CommandNoMoreMoves::showTwoPlayerPopup()
{
    // The offer is made only while the two are not both stuck. When the other player is stuck
    // already, the alternative to the gem is to forfeit instead of to pass.
    if (!_game->getOurStuckState() && _gem != NO_GEM) {
        if (_game->getTheirStuckState()) {
            showGemOffer("game_no_more_moves_body_gem_forfeit", "game_no_more_moves_body_gem_buy_forfeit",
                {"forfeit", &CommandNoMoreMoves::forfeit});
        } else {
            showGemOffer(
                "game_no_more_moves_body_gem", "game_no_more_moves_body_gem_buy", {"pass", &CommandNoMoreMoves::pass});
        }
        return;
    }
    // Set before the stuck states are read below, because this player's own state may be the one
    // that makes it a stalemate. It also stays set when the popup is merely closed.
    _game->setMyStuckState(true);
    auto& view = *GameFlowView::installed();
    const bool bothStuck = _game->getOurStuckState();
    const auto popup = bothStuck
        ? makePopup(Localization::getString("game_stalemate"), {{"okay", &CommandNoMoreMoves::stalemate}})
        : makePopup(Localization::getString("game_no_more_moves_body_no_gem"), {{"pass", &CommandNoMoreMoves::pass}});
    // The icon shows the multiplier a pass would carry into the next turn.
    popup->icon = view.multiplierIcon(_game->getMultiplierForNextTurnIfWePassNow(), _game->getScoreForRun());
    view.showPopup(popup);
    if (bothStuck) {
        InviteableFriend::gameOverWith(_game->matchModel().getTheirUserId().value_or(""), _game->id());
    }
}

std::string CommandNoMoreMoves::gameType() const
{
    return _game->isMultiPlayer() ? GameBlob::GAME_TYPE_MULTIPLAYER : GameBlob::GAME_TYPE_SINGLEPLAYER;
}

void CommandNoMoreMoves::report(const char* action) const
{
    core::Log::analytic(ANALYTICS_CATEGORY, action, serial::Value(gameType()));
}

void CommandNoMoreMoves::dismiss()
{
    report("dismiss");
    done();
}

void CommandNoMoreMoves::forfeit()
{
    // The changed state is what makes the second run() differ: with both players stuck the gem
    // offer is skipped and the stalemate popup follows.
    _game->setMyStuckState(true);
    run();
}

void CommandNoMoreMoves::useGem()
{
    report("gem");
    const auto& wallet = SolitaireModel::currency();
    // Without a wallet nothing can be spent, so the player gets the offer again.
    if (!wallet) {
        run();
        return;
    }
    // One gem in hand is enough. With none and a price of 150, 150 coins go on to spendGem(),
    // while 120 coins lead to the store below.
    if (wallet->getNumGems(_gem) > 0 || wallet->getNumCoins() >= gemPrice(_gem)) {
        spendGem();
        return;
    }
    if (wallet->buyCustomCoinGemPack(_gem)) {
        // The offer comes back while the store's purchase runs, and reads the wallet again.
        run();
        return;
    }
    // Reached when the store did not take the purchase. Its okay button returns to run(), so the
    // player still has the other choices.
    auto popup = std::make_shared<PopupModel>(Localization::getString("currency_purchase_not_supported_header"),
        Localization::getString("currency_purchase_not_supported"),
        std::vector<std::string>{Localization::getString("okay")},
        std::vector<PopupModel::Callback>{keep(&CommandNoMoreMoves::run)});
    GameFlowView::installed()->showPopup(popup);
}

void CommandNoMoreMoves::spendGem()
{
    const auto& wallet = SolitaireModel::currency();
    // Coins are spent only when there is no gem in hand, and the purchase has to come before
    // useGem() so that there is a gem to take. The caller has already checked that the coins cover
    // the price.
    if (wallet->getNumGems(_gem) == 0) {
        wallet->buyGems(_gem, gemPrice(_gem), ONE_GEM);
    }
    wallet->useGem(_gem);
    const auto& onScreen = SolitaireModel::currentGameModel();
    // The game on screen comes first; the one this command was created with is used only when
    // there is none.
    const auto& game = onScreen ? onScreen : _game;
    if (game->isMyTurn()) {
        game->useGem(_gem);
    }
    // Posted after the purchase and the use, so that the blob is sent with both changes in it.
    SolitaireCommandsService::postCurrency(wallet->blob, {});
    GameFlowView::installed()->showGemTrayForAFewSeconds();
    done();
}

void CommandNoMoreMoves::pass()
{
    report("pass");
    // Recorded before the turn is passed, so the game handed over already says that this player is
    // stuck.
    _game->setMyStuckState(true);
    // An empty step: this device steps over it, the other replays it as an empty id.
    _game->historyIncriment();
    _game->advanceMove();
    SolitaireCommandsGame::passTurn(_game, _table.lock(), keep(&CommandNoMoreMoves::done));
}

void CommandNoMoreMoves::stalemate()
{
    const auto table = _table.lock();
    const bool wasComplete = table && table->gameWasCompleted();
    // A table whose game was completed opens the machine with -1, any other case with 1, including
    // a table that is gone. If the machine does not open, quit() is called directly so that the
    // match still ends.
    if (!GameFlowView::installed()->openSlotMachine(
            wasComplete ? NO_FREE_SPIN : FREE_SPIN, keep(&CommandNoMoreMoves::quit))) {
        quit();
    }
}

void CommandNoMoreMoves::quit()
{
    InviteableFriend::gameOverWith(_game->matchModel().getTheirUserId().value_or(""), _game->id());
    report("quit");
    // The order counts: the step is closed and the cursor moved past it, then the status and the
    // turn change, and the upload starts last so that it works on the finished state. Completion
    // waits for that upload.
    _game->historyIncriment();
    _game->advanceMove();
    _game->quit();
    _game->nextTurn();
    AchievementTracker::onLose();
    MatchEndUpload::matchThenProgress(_game, keep(&CommandNoMoreMoves::done));
}

void CommandNoMoreMoves::soloQuit()
{
    report("quitSinglePlayer");
    SolitaireCommandsGame::quitGame(_game, _table.lock(), keep(&CommandNoMoreMoves::done), true);
}

} // namespace quor::solitaire
