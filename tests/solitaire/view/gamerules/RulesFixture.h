#pragma once

#include "solitaire/model/GameFixture.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/game/rules/MoveRules.h"
#include "solitaire/view/game/rules/MoveSearch.h"
#include "solitaire/view/game/rules/ScoreCounter.h"

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace quor::solitaire::rulestest {

/// Piles bottom card first, as "t3: ~052 ~114 073": a card with "~" lies face down.
using Layout = std::vector<std::pair<std::string, std::string>>;

/// The table's view as the rules ask it: every card hits every target unless told otherwise.
class FakeHost : public MoveRules::Host {
public:
    bool hitsCard(const std::string& cardId, const std::string& targetCardId) const override
    {
        return !missed.contains(cardId) && !missed.contains(targetCardId);
    }
    bool hitsSlot(const std::string& cardId, const std::string& pileId) const override
    {
        return !missed.contains(cardId) && !missed.contains(pileId);
    }
    void toggleEffects() override { ++glowRefreshes; }
    void runCommands() override { ++loopSteps; }

    /// Card and pile ids the dragged card is never over.
    std::set<std::string> missed;
    int glowRefreshes = 0;
    int loopSteps = 0;
};

/// Places exactly the cards of the layout, then ends the deal as a real deal does.
inline void dealLayout(GameModel& game, const Layout& layout)
{
    for (const auto& [pileId, cards] : layout) {
        std::istringstream words(cards);
        std::string word;
        std::int32_t position = 0;
        while (words >> word) {
            const bool faceDown = word.front() == '~';
            auto card = std::make_shared<CardModel>(game.GetCardAccountant());
            card->id = faceDown ? word.substr(1) : word;
            card->moveCard(0, pileId, position++, !faceDown);
            game.gameBlob().getCardModels().pushCardModel(std::move(card));
        }
    }
    game.dealEnd();
    game.advanceMove();
}

/// A game with its score counter, rules and search, as the table owns them, my cursor at the head.
struct Table {
    explicit Table(std::shared_ptr<GameModel> dealt) : game(std::move(dealt)) { }

    std::shared_ptr<GameModel> game;
    FakeHost host;
    ScoreCounter scores{*game};
    MoveRules rules{*game, scores, host};
    MoveSearch search{*game, rules};

    std::int32_t head() const { return game->gameBlob().moveHead; }
    /// Brings my cursor to the head, as the replay does after a move.
    void replay() { game->setMyMoveIndex(head()); }
};

/// A solo game of the layout.
inline std::unique_ptr<Table> soloTable(GameModels& games, const Layout& layout)
{
    return std::make_unique<Table>(
        games.getSinglePlayerGame(false, [&layout](GameModel& game) { dealLayout(game, layout); }));
}

/// A two-player game of the layout where it is alice's (seat 0) turn.
inline std::unique_ptr<Table> duelTable(const Layout& layout)
{
    testing::signIn(testing::ALICE);
    auto record = serial::Value::object();
    record.asObject().set("id", "m1");
    record.asObject().set("version", GameModel::VERSION);
    record.asObject().set("gametype", "multiplayer");
    auto game = std::make_shared<GameModel>(record, testing::duelMatch(testing::ALICE));
    dealLayout(*game, layout);
    return std::make_unique<Table>(std::move(game));
}

/// What the step at a move id holds, read at that step; my cursor is put back.
struct StepKinds {
    bool cards = false;
    bool score = false;
    std::vector<std::string> touched;
};

inline StepKinds stepAt(GameModel& game, std::int32_t moveId)
{
    const auto cursor = game.myMoveIndex();
    game.setMyMoveIndex(moveId);
    StepKinds kinds{game.hasMoves(), game.hasAnimations(), game.getMoves()};
    game.setMyMoveIndex(cursor);
    return kinds;
}

/// The game scores with the configuration's amounts; a test that changes one puts them back.
class RulesTest : public testing::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        _savedScores = *SolitaireModel::version()->currency();
    }
    void TearDown() override
    {
        *SolitaireModel::version()->currency() = _savedScores;
        GameTest::TearDown();
    }

    GameModels _games;

private:
    core::QuorvaneCurrencyModel _savedScores;
};

} // namespace quor::solitaire::rulestest
