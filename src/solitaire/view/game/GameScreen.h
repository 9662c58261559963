#pragma once

#include "engine/controls/Control.h"
#include "engine/runtime/Signal.h"
#include "solitaire/view/ICustomOptionsMenu.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quor::core {
class DelayedCall;
}

namespace quor::solitaire {

class TableCore;

/// The screen "game": it hosts the card table of the current game and passes the table's
/// outcomes on as its own signals, which the view root leads on. The table is built a short
/// while after the screen is initialised, so that the slide in stays smooth; until then the
/// options menu has no entries of the table's. Shown with no current game, it goes back at once.
class Game : public Control, public ICustomOptionsMenu {
public:
    static constexpr const char* CATEGORY = "ui-game";
    static constexpr double TABLE_DELAY_SECONDS = 0.2;

    Signal<Game&> onBack;
    Signal<Game&> onCompleted;
    Signal<Game&> onContinueToNextGame;
    Signal<Game&> onNewGame;

    /// The table, or null during the screen's first moments and after it was left.
    const std::shared_ptr<TableCore>& table() const { return _table; }

    std::vector<std::string> getCustomOptionsMenu() override;
    void onCustomOptionsMenu(std::int32_t index) override;

protected:
    void onCreate() override;
    void initialize() override;
    void draw() override;
    void onDispose() override;

private:
    void addTable();
    void connectTable();
    void leave(Signal<Game&>& signal, const char* action);

    std::shared_ptr<TableCore> _table;
    std::shared_ptr<core::DelayedCall> _tableCall;
};

} // namespace quor::solitaire
