/*
 * Hosts the card table of the current game and turns its signals into the screen's own.
 * initialize() pauses the match poller and schedules addTable(), which creates the table, connects
 * it and adds it; draw() then gives it the whole screen. Until that happens _table is null, so the
 * methods the screen can be called through before then test it first.
 */
#include "solitaire/view/game/GameScreen.h"

#include "core/logging/Log.h"
#include "core/utils/DelayedCall.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/RefreshMatchesCommand.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/game/table/TableCore.h"

namespace quor::solitaire {

std::vector<std::string> Game::getCustomOptionsMenu()
{
    return _table ? _table->getCustomOptionsMenu() : std::vector<std::string>{};
}

void Game::onCustomOptionsMenu(std::int32_t index)
{
    if (_table) {
        _table->onCustomOptionsMenu(index);
    }
}

void Game::onCreate()
{
    Control::onCreate();
    core::Log::analytic(CATEGORY, "__constructor");
}

void Game::initialize()
{
    Control::initialize();
    // From the table's first step on, the table decides when the poller runs.
    SolitaireCommandsService::refreshMatchesCommand().setPaused(true);
    _tableCall = core::DelayedCall::call(TABLE_DELAY_SECONDS, bind([this] { addTable(); }));
}

void Game::addTable()
{
    // The call has fired, so onDispose() has nothing left to stop.
    _tableCall.reset();
    const auto game = SolitaireModel::currentGameModel();
    if (!game) {
        leave(onBack, "back");
        return;
    }
    _table = create<TableCore>(game);
    // Connected before the table joins the display tree, so that an outcome it reports while being
    // added is passed on.
    connectTable();
    addChild(_table);
    invalidate();
}

void Game::connectTable()
{
    _table->onCompleted.add(*this, [this] { leave(onCompleted, "completed"); });
    // A quit leaves through onCompleted just as a completed game does; only the logged action
    // tells them apart.
    _table->onGameQuit.add(*this, [this] { leave(onCompleted, "quit"); });
    _table->onBack.add(*this, [this] { leave(onBack, "back"); });
    _table->onContinueToNextGame.add(*this, [this] { leave(onContinueToNextGame, "nextgame"); });
    _table->onNewGame.add(*this, [this] { leave(onNewGame, "newgame"); });
}

void Game::leave(Signal<Game&>& signal, const char* action)
{
    signal.dispatch(*this);
    core::Log::analytic(CATEGORY, action);
}

void Game::draw()
{
    Control::draw();
    if (!_table) {
        return;
    }
    // Full width, so centring leaves no margin.
    _table->setX(0);
    _table->setY(0);
    _table->setSize(actualWidth(), actualHeight() - _table->y());
}

void Game::onDispose()
{
    // Stopped so that a delayed addTable() does not build a table for a screen that is gone.
    if (_tableCall) {
        _tableCall->stop();
        _tableCall.reset();
    }
    _table.reset();
    Control::onDispose();
}

} // namespace quor::solitaire
