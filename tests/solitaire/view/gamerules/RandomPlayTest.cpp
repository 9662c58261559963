/*
 * Plays seeded random games, solo and duel, and compares the rules and the move search with
 * BruteForce, a separate reading of the same table. RandomPlayer makes one action and replays it;
 * playOut() then checks the new steps, the table and the answer to whether any move is left. The
 * head and the gem count taken before the action tell whether there is anything new to check. A
 * failed ASSERT ends just the function it stands in, so each caller asks for fatal failures and
 * stops by itself.
 */
#include "BruteForce.h"
#include "RulesFixture.h"

#include <algorithm>
#include <map>
#include <random>

namespace quor::solitaire::rulestest {
namespace {

constexpr int SOLO_GAMES = 160;
constexpr int DUEL_GAMES = 40;
constexpr int ACTIONS_PER_GAME = 120;
/// Every card lies in exactly one place, piles have no holes, faces and orders are Klondike's.
void expectSoundTable(GameModel& game, const std::string& context)
{
    ASSERT_NO_THROW(game.GetCardAccountant().validate()) << context;
    BruteForce table(game);
    std::set<std::string> seen;
    for (const auto pile : GameTable::PILE_IDS) {
        const auto& slots = table.pile(pile);
        for (std::size_t position = 0; position < slots.size(); ++position) {
            const auto& slot = slots[position];
            // Rejects a card met twice; together with the total of 52 at the end this also rules
            // out a lost card. The lookup after it checks that the accountant names the same pile
            // and position.
            ASSERT_TRUE(seen.insert(slot.cardId).second) << context << ": twice " << slot.cardId;
            const auto* place = game.GetCardAccountant().placeOf(slot.cardId);
            ASSERT_TRUE(place && place->pileId == pile && place->position == static_cast<std::int32_t>(position))
                << context << ": " << slot.cardId;
            if (GameTable::isDeckPile(pile)) {
                ASSERT_FALSE(slot.faceUp) << context << ": deck card up " << slot.cardId;
            } else if (!GameTable::isTableauPile(pile)) {
                ASSERT_TRUE(slot.faceUp) << context << ": card down " << slot.cardId;
            }
            if (GameTable::isFoundationPile(pile)) {
                ASSERT_EQ(rank(slot.cardId), static_cast<int>(position) + 1) << context;
                ASSERT_EQ(suit(slot.cardId), suit(slots.front().cardId)) << context;
            }
            // The stacking rule holds between two face-up neighbours. A face-up card lying on a
            // hidden one may be of any rank and suit.
            if (GameTable::isTableauPile(pile) && position > 0 && slots[position - 1].faceUp) {
                ASSERT_TRUE(slot.faceUp) << context << ": down above up " << slot.cardId;
                ASSERT_TRUE(table.stacksOn(slot.cardId, slots[position - 1].cardId))
                    << context << ": broken run " << slot.cardId << " on " << slots[position - 1].cardId;
            }
        }
        if (GameTable::isTableauPile(pile) && !slots.empty()) {
            ASSERT_TRUE(slots.back().faceUp) << context << ": hidden top in " << pile;
        }
    }
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(GameTable::NUM_CARDS)) << context;
}

/// Each step from `from` to the head holds at most one kind of record.
void expectOneKindPerStep(GameModel& game, std::int32_t from, const std::string& context)
{
    for (auto step = from; step < game.gameBlob().moveHead; ++step) {
        game.setMyMoveIndex(step);
        const int kinds = int(game.hasMoves()) + int(game.hasAnimations()) + int(game.hasCashOut())
            + int(game.hasAchievements()) + int(game.hasCreepyCountdown());
        ASSERT_LE(kinds, 1) << context << ": step " << step;
    }
    // Reading a step needs the cursor on it, so it goes back to the head here. Left behind, it
    // would make the rules refuse the following actions.
    game.setMyMoveIndex(game.gameBlob().moveHead);
}

class RandomPlayer {
public:
    RandomPlayer(Table& table, std::uint32_t seed) : _table(table), _random(seed) { }

    // Out of 100 rolls, 20 drop any card, 15 tap a deck or any card, 7 press the button, 5 try a
    // gem and 2 recycle even over a non-empty deck. The other 51 follow the table search, or tap
    // the deck if it offers no draggable card. The final replay brings the cursor to the head for
    // the next action.
    void act()
    {
        const auto roll = below(100);
        _table.host.missed.clear();
        if (roll < 20) {
            if (below(2) == 0) {
                _table.host.missed.insert(anyCard());
            }
            _table.rules.dropCard(anyCard(), below(2) == 0);
        } else if (roll < 35) {
            _table.rules.tryCardFlip(below(3) == 0 ? anyCard() : deckTop());
        } else if (roll < 42) {
            _table.rules.onA1Pressed();
        } else if (roll < 47) {
            useAGem();
        } else if (roll < 49) {
            _table.rules.flipOverWaste();
        } else if (const auto card = _table.search.getTableMove(below(2) == 0);
                   card && _table.rules.canDragCard(*card)) {
            _table.rules.dropCard(*card, true);
        } else {
            _table.rules.tryCardFlip(deckTop());
        }
        if (_table.search.isTableInAutoCompleteState() && below(2) == 0) {
            _table.search.autoComplete();
        }
        _table.replay();
    }

private:
    // Returns 0 to bound - 1. bound must be at least 1, since 0 would wrap round to the largest
    // value. The distribution's results depend on the standard library, so a seed need not give
    // the same game with another one.
    std::uint32_t below(std::uint32_t bound)
    {
        return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(_random);
    }

    std::string anyCard()
    {
        const auto& cards = _table.game->getCardModels();
        return cards[below(static_cast<std::uint32_t>(cards.size()))]->id;
    }

    // An empty deck has no position length - 1, so any card stands in for its top.
    std::string deckTop()
    {
        const auto deckId = _table.game->getMyDeckPileId();
        const auto length = _table.game->getPileLength(deckId);
        return length == 0 ? anyCard() : _table.game->getCardModelAt(deckId, length - 1).id;
    }

    // Picks a gem from 1 to 4 and does what must follow its use. Clubs takes back the last move;
    // spades turns one card without a new fan, after recycling the waste if the deck is empty. The
    // other two act through later drops and need nothing here.
    void useAGem()
    {
        auto& game = *_table.game;
        const auto gem = static_cast<std::int32_t>(below(4)) + 1;
        if (!game.canIUseGem(gem)) {
            return;
        }
        game.useGem(gem);
        if (gem == GameTable::GEM_CLUBS) {
            game.undoLastMove();
        } else if (gem == GameTable::GEM_SPADES) {
            if (game.getPileLength(game.getMyDeckPileId()) == 0) {
                _table.rules.flipOverWaste();
            }
            _table.rules.flipFromDeck(1, false);
        }
    }

    Table& _table;
    std::mt19937 _random;
};

// Lists the piles bottom first with ~ for hidden cards, the notation of the test layouts, so a
// failing table can be rebuilt from the message.
std::string describe(GameModel& game)
{
    BruteForce table(game);
    std::string text;
    for (const auto pile : GameTable::PILE_IDS) {
        text += "\n" + std::string(pile) + ":";
        for (const auto& slot : table.pile(pile)) {
            text += " " + std::string(slot.faceUp ? "" : "~") + slot.cardId;
        }
    }
    return text;
}

void playOut(Table& table, std::uint32_t seed, const std::string& kind)
{
    RandomPlayer player(table, seed);
    table.replay();
    for (int action = 0; action < ACTIONS_PER_GAME; ++action) {
        const auto context = kind + " game " + std::to_string(seed) + " action " + std::to_string(action);
        const auto head = table.head();
        // Counted apart from the head because a gem such as hearts can change which moves exist
        // without recording a step.
        const auto gemsUsed = table.game->numGemsUsed();
        player.act();
        // Most random touches change nothing; only a new step or a gem can change the answers.
        if (table.head() == head && table.game->numGemsUsed() == gemsUsed) {
            continue;
        }
        expectOneKindPerStep(*table.game, head, context);
        expectSoundTable(*table.game, context);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        for (const bool singleCardFirst : {false, true}) {
            // As the replay asks at the head: the budget check first forgets the last search's card.
            table.search.isMovesUsedUp();
            const bool stuck = table.search.isNoMoveAvailableAtAll(singleCardFirst);
            ASSERT_EQ(stuck, !BruteForce(*table.game).anyMove(singleCardFirst))
                << context << (singleCardFirst ? " with a single-card turn first" : "") << describe(*table.game)
                << " found " << table.search.movableCard().value_or("-");
        }
    }
}

using RandomPlay = RulesTest;

TEST_F(RandomPlay, KeepsEveryCardInOnePlaceAndNeverCallsAGameStuckThatHasAMove)
{
    for (std::uint32_t seed = 1; seed <= SOLO_GAMES; ++seed) {
        // Seeds before the game is fetched, so whatever its deal draws from Random repeats with
        // the seed.
        Random::seed(seed);
        Table table(_games.getSinglePlayerGame());
        playOut(table, seed, "solo");
        if (HasFatalFailure()) {
            return;
        }
    }
    for (std::uint32_t seed = 1; seed <= DUEL_GAMES; ++seed) {
        // Declared before the table so that the models outlive it, and created anew for each duel.
        GameModels games;
        Table table(testing::dealtDuel(games, seed));
        playOut(table, seed, "duel");
        if (HasFatalFailure()) {
            return;
        }
    }
}

} // namespace
} // namespace quor::solitaire::rulestest
