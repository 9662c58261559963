/*
 * Plays random two-player games between two devices in one process and checks that both hold the
 * same table after every upload. The devices share only the text of the record: the mover changes
 * its game, uploads it, and the other merges the text and replays the steps up to the head before
 * its own turn. Choices come from a seeded generator, so a failing game can be repeated from its
 * seed. Because the login is process-wide, the right player must be signed in before a device's
 * game is used. Fatal assertions leave only the function they are in, so the loops look for
 * failures themselves.
 */
#include "GameFixture.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace quor::solitaire {
namespace {

using serial::Json;
using testing::ALICE;
using testing::BOB;

#if defined(__SANITIZE_ADDRESS__)
// An unoptimised, instrumented build plays the records about seventy times slower.
constexpr int DEFAULT_GAMES = 20;
#else
constexpr int DEFAULT_GAMES = 200;
#endif
// Bounds a game that nobody quits.
constexpr int MAX_TURNS = 40;
constexpr int MAX_ACTIONS = 7;

/// QUOR_GAME_EXCHANGES=5000 plays that many games instead.
int gamesToPlay()
{
    const char* count = std::getenv("QUOR_GAME_EXCHANGES");
    // Text that is no number reads as 0, which is raised to 1 so that the test never passes
    // without playing.
    return count ? std::max(1, std::atoi(count)) : DEFAULT_GAMES;
}

/// One player's device: its own match record, its own games, and nothing shared with the other
/// but the record text that the server relays.
struct Device {
    std::string user;
    GameModels games;
    std::shared_ptr<MatchModel> match;
    std::shared_ptr<GameModel> game;
};

/// What the server keeps of the match between uploads.
struct Server {
    // Replaced whole by each upload; nothing is merged on this side.
    std::string record;
    std::int32_t revision = 0;
    std::string nextPlayer = ALICE;
};

/// Both devices hold the same histories card by card, and so the same card at every place of
/// every step, and the same pile index at the head.
void expectSameTable(const GameModel& a, const GameModel& b, const std::string& where)
{
    // Checked first because both hands being empty would make every comparison below succeed.
    ASSERT_EQ(a.getCardModels().size(), 52u) << where;
    ASSERT_EQ(b.getCardModels().size(), 52u) << where;
    for (const auto& card : a.getCardModels()) {
        const auto* other = b.gameBlob().getCardModels().find(card->id);
        ASSERT_NE(other, nullptr) << where;
        ASSERT_EQ(card->moves, other->moves) << where << " card " << card->id;
    }
    // Equal histories are not enough, as place, order and facing are looked up per step. This asks
    // both devices for each card a step touched.
    for (const auto& [step, touched] : a.GetCardAccountant().moveIndex()) {
        for (const auto& cardId : touched) {
            const auto& card = *a.gameBlob().getCardModels().find(cardId);
            const auto& other = *b.gameBlob().getCardModels().find(cardId);
            ASSERT_EQ(card.getPileId(step), other.getPileId(step)) << where << " step " << step;
            ASSERT_EQ(card.getOrder(step), other.getOrder(step)) << where << " step " << step;
            ASSERT_EQ(card.getShowing(step), other.getShowing(step)) << where << " step " << step;
        }
    }
    for (const auto pileId : GameTable::PILE_IDS) {
        const std::string pile(pileId);
        ASSERT_EQ(testing::pileCards(a, pile), testing::pileCards(b, pile)) << where << " pile " << pile;
    }
}

/// Equal values, compounds compared member by member.
bool sameValue(const serial::Value& a, const serial::Value& b)
{
    // Lists must match in length and order.
    if (a.isArray() && b.isArray()) {
        const auto& x = a.asArray();
        const auto& y = b.asArray();
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), sameValue);
    }
    if (a.isObject() && b.isObject()) {
        const auto& x = a.asObject().members;
        const auto& y = b.asObject().members;
        // Members are compared pairwise in their written order, so the same keys in another order
        // count as different.
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](const auto& m, const auto& n) {
            return m.first == n.first && sameValue(m.second, n.second);
        });
    }
    // The kinds are compared before the values, so a number never equals a text.
    return a.storage().index() == b.storage().index() && a.same(b);
}

/// The record as compared between devices: the reader stamps its own date and takes the
/// server's revision.
serial::Value comparable(serial::Value record)
{
    record.asObject().erase("lastUpdated");
    record.asObject().erase("blobRevisionId");
    return record;
}

// One seeded game between Alice and Bob, from the deal until someone's quit is confirmed or the
// turn limit is reached.
class Match {
public:
    explicit Match(std::uint64_t seed) : _rng(seed)
    {
        // Seeds the model's own random source as well as the one for choices here. Without both, a
        // seed would not repeat the same deal.
        Random::seed(seed);
        for (auto* device : {&_alice, &_bob}) {
            // A match record for each device, never one shared object, or a change on one side
            // would reach the other without an upload.
            device->match = testing::duelMatch(ALICE);
        }
        _alice.user = ALICE;
        _bob.user = BOB;
        // Alice starts, so her device deals when she is signed in and asks for the game. Bob's
        // game stays without cards until her first upload.
        act(_alice);
        _alice.game = _alice.games.getGame(_alice.match);
        act(_bob);
        _bob.game = _bob.games.getGame(_bob.match);
    }

    void play()
    {
        Device* mover = &_alice;
        for (int turn = 0; turn < MAX_TURNS && !_over; ++turn) {
            Device* other = mover == &_alice ? &_bob : &_alice;
            playTurn(*mover, *other);
            // A failed assertion in the turn only ended that function; going on would bury the
            // first failure under later ones.
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            if (_over) {
                break;
            }
            // The receiver's cursor lags behind the merged steps and must reach the head before
            // that player makes moves.
            replayToHead(*other);
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            mover = other;
        }
    }

private:
    void act(Device& device) { testing::signIn(device.user); }
    bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(_rng) < percent; }
    // Gives 0 up to below - 1, so the argument must be at least 1.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(_rng); }

    void playTurn(Device& me, Device& them)
    {
        act(me);
        auto& game = *me.game;
        ASSERT_TRUE(game.isMyTurn()) << "turn of " << me.user;
        // In 8 of 100 turns nothing is done, which lets the pass count the creepy countdown down.
        // Otherwise there are 1 to 7 actions.
        const int actions = chance(8) ? 0 : pick(MAX_ACTIONS) + 1;
        for (int i = 0; i < actions; ++i) {
            playOne(game);
            follow(game);
            if (chance(10)) {
                upload(me, them, "a mid-turn upload");
                // The upload ends with the other player signed in, so the mover has to be signed
                // in again before playing on.
                act(me);
            }
        }
        if (chance(3)) {
            quit(me, them);
            return;
        }
        pass(me, them);
    }

    void playOne(GameModel& game)
    {
        // Of seven equal chances, three move cards; flipping, gems, achievements and scoring have
        // one each.
        switch (pick(7)) {
        case 0:
        case 1:
        case 2:
            moveRun(game);
            return;
        case 3:
            flipDeck(game);
            return;
        case 4:
            useGem(game);
            return;
        case 5:
            game.addAchievement(pick(3), pick(9), randomCard(game));
            return;
        default:
            score(game);
            return;
        }
    }

    /// The table's cursor follows its own writes up to the head.
    void follow(GameModel& game)
    {
        while (!game.onHead()) {
            game.advanceMove();
        }
    }

    std::string randomCard(GameModel& game) { return game.getCardModels()[pick(52)]->id; }

    // With nonEmpty set, only piles that hold cards qualify. The list cannot come out empty, as
    // the 52 cards always lie somewhere.
    std::string randomPile(const GameModel& game, bool nonEmpty)
    {
        std::vector<std::string> piles;
        for (const auto pileId : GameTable::PILE_IDS) {
            if (!nonEmpty || game.getPileLength(std::string(pileId)) > 0) {
                piles.emplace_back(pileId);
            }
        }
        return piles[pick(static_cast<int>(piles.size()))];
    }

    // Moves up to three cards between any two piles without asking whether the rules allow it.
    // What is tested is that the record carries the moves, not that they are legal.
    void moveRun(GameModel& game)
    {
        const auto from = randomPile(game, true);
        auto to = randomPile(game, false);
        if (to == from) {
            return;
        }
        const auto length = game.getPileLength(from);
        // Between 1 and 3 cards, but no more than the pile has.
        const auto run = std::min(length, pick(3) + 1);
        const auto base = game.getPileLength(to);
        // Goes from the top card down, so that the places of the cards still to move stay valid.
        // With 5 cards, a run of 3 and 2 at the target, the cards at 4, 3 and 2 go to places 4, 3
        // and 2.
        for (auto i = run - 1; i >= 0; --i) {
            const auto cardId = game.getCardModelAt(from, length - run + i).id;
            game.moveCard(cardId, to, base + i, true);
        }
        const auto left = length - run;
        if (left > 0 && chance(50)) {
            // Half the time the card now on top is turned face up, by moving it to the place it
            // already has.
            game.moveCard(game.getCardModelAt(from, left - 1).id, from, left - 1, true);
        }
        if (chance(20)) {
            game.setCardNeedsToMove(randomCard(game));
        }
        // Comes after the run and the turned card, so that they form one step of the history.
        game.historyIncriment();
        game.countTableMove();
        game.clearStuckState();
    }

    void flipDeck(GameModel& game)
    {
        const auto deck = game.getMyDeckPileId();
        const auto waste = game.getMyWastePileId();
        if (game.getPileLength(deck) == 0) {
            // Turns the waste over into the empty deck, face down. The top card goes to place 0,
            // so a waste of A, B, C becomes a deck of C, B, A. Each move shortens the waste, which
            // ends the loop.
            for (auto position = 0; game.getPileLength(waste) > 0; ++position) {
                const auto top = game.getCardModelAt(waste, game.getPileLength(waste) - 1).id;
                game.moveCard(top, deck, position, false);
            }
        } else {
            // Notes the waste's length before drawing, which is where the new cards begin.
            game.setMyWasteIndex(game.getPileLength(waste));
            // Draws three cards, or fewer when the deck runs out.
            for (int card = 0; card < 3 && game.getPileLength(deck) > 0; ++card) {
                const auto top = game.getCardModelAt(deck, game.getPileLength(deck) - 1).id;
                game.moveCard(top, waste, game.getPileLength(waste), true);
            }
        }
        game.historyIncriment();
        game.countDeckFlip();
    }

    void useGem(GameModel& game)
    {
        // Picks among gems 1 to 4, leaving gem 5 out.
        const auto gemId = pick(4) + 1;
        if (!game.canIUseGem(gemId)) {
            return;
        }
        game.useGem(gemId);
        if (gemId == GameModel::GEM_CLUBS) {
            game.undoLastMove();
        }
        // In the other 40 of 100 cases the gem stays in use, so the record also travels with an
        // active gem in it.
        if (chance(60)) {
            game.clearGem(gemId);
        }
    }

    void score(GameModel& game)
    {
        // Ranges from -5 to 24, so losses are recorded as well; 0 is skipped.
        const auto amount = pick(30) - 5;
        if (amount == 0) {
            return;
        }
        game.scoreIndividual(amount);
        game.addAnimation(randomCard(game), amount);
        game.historyIncriment();
        if (amount > 0) {
            // Only a gain raises the turn's multiplier, which the pass later reads to choose
            // between cashing out and carrying on.
            ++game.gameBlob().multiplierForTurn;
        }
    }

    void pass(Device& me, Device& them)
    {
        auto& game = *me.game;
        // A turn that built no multiplier cashes out and starts again from the maximum. Any other
        // turn hands on the multiplier worked out for the next one.
        if (game.getMultiplierThisTurn() == 0) {
            game.addCashOut();
            game.setMultiplier(GameBlob::MULTIPLIER_MAX);
        } else {
            game.setMultiplier(game.getMultiplierForNextTurnIfWePassNow());
        }
        bool ended = false;
        // Passing without a move counts down, and reaching 0 ends the game just as a quit would.
        if (!game.getHasMadeAMoveThisTurn()) {
            game.addCreepyCountdown();
            if (game.getCreepyCountdownCount() == 0) {
                game.historyIncriment();
                game.quit();
                ended = true;
            }
        }
        // Must come before the upload, which reads from the match who plays next and sends the
        // record as it stands.
        game.nextTurn();
        upload(me, them, "a pass");
        if (ended) {
            // Only now can the other device close the match, because it had to receive the quit
            // first. It becomes the mover here, hence the swapped arguments.
            endAfterQuit(them, me);
        }
    }

    void quit(Device& me, Device& them)
    {
        auto& game = *me.game;
        game.historyIncriment();
        game.advanceMove();
        game.quit();
        game.nextTurn();
        upload(me, them, "a quit");
        endAfterQuit(them, me);
    }

    /// The other player's device replays the quit and closes the match for good.
    void endAfterQuit(Device& me, Device& them)
    {
        // The quit is a step in the history, so the cursor must reach it before the game counts as
        // quit on this device.
        replayToHead(me);
        act(me);
        ASSERT_TRUE(me.game->isQuit());
        // The second player's quit is what turns the status to done; the first only announced it.
        me.game->quit();
        ASSERT_EQ(me.game->getStatus(), GameModel::STATUS_DONE);
        upload(me, them, "the end");
        _over = true;
    }

    /// Sends the record with my cursor at the head, as the pass does, and the other device
    /// merges it from nothing but its text.
    void upload(Device& me, Device& them, const char* what)
    {
        act(me);
        auto& game = *me.game;
        // The text must show the sender's cursor at the head, but the sender's own game should not
        // jump there. The cursor is therefore moved for the writing and put back after it.
        const auto cursor = game.myMoveIndex();
        game.setMyMoveIndex(game.gameBlob().moveHead);
        game.touchLastUpdatedTime();
        _server.record = game.gameBlob().toJson();
        game.setMyMoveIndex(cursor);
        // With no next player in the match, an empty name is passed on.
        _server.nextPlayer = game.matchModel().nextturnplayers.empty() ? "" : game.matchModel().nextturnplayers[0];
        _server.revision += 1;
        // The sender takes the new revision too, as it would from the server's answer.
        game.gameBlob().blobRevisionId = _server.revision;

        act(them);
        // The match is brought up to date before the record is parsed, so the game is merged under
        // the right turn and revision.
        them.match->setNextTurnPlayers({_server.nextPlayer});
        them.match->blobRevisionId = _server.revision;
        const auto received = Json::parse(_server.record);
        them.game = them.games.parse(_server.revision, received, them.match);
        const std::string where
            = std::string(what) + " by " + me.user + " at revision " + std::to_string(_server.revision);
        const auto merged = them.game->gameBlob().toValue();
        // The same record may arrive twice, so a second merge must change nothing; lists that only
        // grow would show a repeat here.
        them.games.parse(_server.revision, received, them.match);
        ASSERT_TRUE(sameValue(them.game->gameBlob().toValue(), merged)) << where << ": merging again changed the game";
        // The merged game must also equal what was sent, apart from date and revision, so nothing
        // is lost or made up on the way.
        ASSERT_TRUE(sameValue(comparable(merged), comparable(received))) << where << "\n"
                                                                         << Json::write(merged) << "\n"
                                                                         << _server.record;
        expectSameTable(*me.game, *them.game, where);
    }

    /// The replay walks the cursor up to the head, step by step, and shows the turn.
    void replayToHead(Device& device)
    {
        act(device);
        auto& game = *device.game;
        while (!game.onHead()) {
            // Each card touched by the step under the cursor must lie in some pile at that step.
            for (const auto& cardId : game.getMoves()) {
                ASSERT_FALSE(game.getCardPileId(cardId).empty());
            }
            game.advanceMove();
        }
        if (game.isFirstTurn()) {
            game.setFirstTurnFalse();
        }
        if (game.isMyTurn() && game.gameBlob().awaitingApprovalToPlay) {
            // Starting the turn clears the player's own stuck flag, once only, since the approval
            // mark goes with it.
            game.setMyStuckState(false);
            game.gameBlob().awaitingApprovalToPlay = false;
        }
    }

    std::mt19937_64 _rng;
    Device _alice;
    Device _bob;
    Server _server;
    // Set when the final upload is done, and it ends the loop over the turns.
    bool _over = false;
};

TEST(GameExchange, TwoDevicesHoldTheSameTableAfterEveryExchangeOfTheRecord)
{
    // Put back at the end together with the login, as both are process-wide and would reach into
    // later tests.
    Clock::setManual(true);
    const int games = gamesToPlay();
    for (int seed = 1; seed <= games; ++seed) {
        // Adds the seed to every failure message, so the game can be found again.
        SCOPED_TRACE("seed " + std::to_string(seed));
        Match match(static_cast<std::uint64_t>(seed));
        match.play();
        // Stops at the first failing seed rather than repeating much the same failure for the
        // rest.
        if (HasFatalFailure()) {
            break;
        }
    }
    PlayerLogin::install(nullptr);
    Clock::setManual(false);
}

} // namespace
} // namespace quor::solitaire
