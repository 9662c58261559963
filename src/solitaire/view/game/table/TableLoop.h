#pragma once

#include <functional>
#include <memory>

namespace quor::display {
class DisplayObject;
}

namespace quor::solitaire {

class AbstractGameCommand;
class DeckPuzzlePieceModel;
class MatchModel;
class TableCore;

/// The table's command loop: each step decides which one game-flow command to start (the
/// replay up to the head, the wait for the other player) or ends the game, and it shows the
/// overlays of the loop (next game, their move, your move, game over) and the quest ticker with
/// its progress rows. Steps re-enter from inside a command's start; only the replay and the wait
/// are held as the current command, and while one of them runs a step does nothing. Owned by
/// the table; everything delayed is bound to it.
class TableLoop {
public:
    static constexpr double NEXT_GAME_DELAY_SECONDS = 0.5;
    static constexpr double TICKER_DELAY_SECONDS = 0.25;
    static constexpr double MS_PER_SECOND = 1000;
    static constexpr const char* PROGRESS_SOUND = "achievprogress";
    /// Steps nested deeper than this inside commands' starts go on in the next event instead.
    static constexpr int MAX_NESTED_STEPS = 8;

    explicit TableLoop(TableCore& table) : _table(table) { }

    void runCommands(bool firstTime);
    void stopCurrentCommand();

    void showGoToNextGamePopup();
    /// The next match the popup would offer now, or null: the first two-player match on the
    /// player's turn with a named opponent, before any two-player match on the other's turn.
    static std::shared_ptr<MatchModel> findNextModel();
    void showEndGamePopup();
    void toggleTheirMovePopup(bool show);
    void showYourMovePopup();

    void maybeShowAchievements();
    void onQuestProgress(const DeckPuzzlePieceModel& piece, double oldCompletion, double newCompletion);
    void onQuestFinished(int deckIndex, int pieceIndex, std::function<void()> onComplete);
    /// Whether a quest popup waits for the running progress row.
    bool questPopupWaiting() const { return _onQuestFinishedToBeCalled; }
    int progressRowsRunning() const { return _rowsRunning; }

private:
    void step(bool firstTime);
    void record(const std::shared_ptr<AbstractGameCommand>& before, std::shared_ptr<AbstractGameCommand> started);
    std::shared_ptr<AbstractGameCommand> startReplay();
    void endFinishedGame();
    void onNextGameChosen();
    void onProgressRowDone();
    void showStoredQuestPopup();

    TableCore& _table;
    bool _onQuestFinishedToBeCalled = false;
    int _onQuestFinishedDeckIndex = 0;
    int _onQuestFinishedPieceIndex = 0;
    std::function<void()> _onQuestFinishedOnComplete;
    int _rowsRunning = 0;
    int _depth = 0;
};

} // namespace quor::solitaire
