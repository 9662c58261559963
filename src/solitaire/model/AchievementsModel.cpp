/*
 * Tracks story progress: which pieces of which deck are done, and the counts of wins, games,
 * scores and card events. The game reports events through the on... methods, which update the
 * blob's all-time totals and the current deck's statistics; the getters read them back. Decks,
 * coins and page posting come from hooks shared by all instances, and a missing hook is tolerated.
 * Changes to progress end in onChange, and those that may move the deck also in onDeckChange; the
 * event counters dispatch nothing.
 */
#include "solitaire/model/AchievementsModel.h"

#include "core/logging/Log.h"

#include <algorithm>

namespace quor::solitaire {

namespace {
constexpr const char* PAGE_SUFFIX = ".html";
}

AchievementsModel::Hooks& AchievementsModel::hooks()
{
    static Hooks installed;
    return installed;
}

AchievementsModel::AchievementsModel()
{
    // Also creates the blob, which the other methods use without a null check.
    clear();
}

void AchievementsModel::forceFullScan()
{
    if (const auto& scan = hooks().forceFullScan) {
        scan();
    }
}

const AchievementsModel::Decks& AchievementsModel::decks() const
{
    // Lets callers hold a reference even when no hook is set or it returns null; they then see an
    // empty list.
    static const Decks none;
    const auto& source = hooks().decks;
    const auto* held = source ? source() : nullptr;
    return held ? *held : none;
}

void AchievementsModel::parse(std::int32_t revision, const serial::Value& data)
{
    // The revision is taken only after fill() returns, so an exception from it leaves the old
    // revision in place. The clean-up needs the newly loaded deck index, and listeners run last to
    // see the finished state.
    blob->fill(data);
    _revision = revision;
    blob->cleanPreviousDeckStats();
    onChange.dispatch();
    onDeckChange.dispatch();
}

void AchievementsModel::clear()
{
    forceFullScan();
    blob = std::make_shared<AchievementsBlob>();
    onChange.dispatch();
    onDeckChange.dispatch();
}

void AchievementsModel::clearCurrentAchievement()
{
    forceFullScan();
    // If the current deck has no piece done, the step back makes the previous deck the one to be
    // cleared: raw index 3 with nothing done becomes 2, and deck 2 starts over. With a piece done,
    // the index stays and only deck 3 is cleared.
    if (getDeckCompletionCount(blob->deckIndex, MAX_PIECES) == 0 && blob->deckIndex > 0) {
        --blob->deckIndex;
    }
    blob->clearCurrentDeckStats();
    onChange.dispatch();
    onDeckChange.dispatch();
}

std::int32_t AchievementsModel::getDeckIndex() const
{
    // Once all of five decks are done the raw index is 5 and this gives 4. With no decks it gives
    // 0, so callers must still check the index against the list.
    const auto lastDeck = static_cast<std::int32_t>(decks().size()) - 1;
    return std::max(0, std::min(blob->deckIndex, lastDeck));
}

bool AchievementsModel::getDeckCompletion(std::int32_t deck, std::int32_t piece)
{
    // Earlier decks count as done without looking at their flags, because cleanPreviousDeckStats()
    // may have emptied them.
    if (deck < blob->deckIndex) {
        return true;
    }
    return blob->getDeckStats(deck).deckCompletion.get(std::to_string(piece));
}

// Counts stored flags alone, without the shortcut of getDeckCompletion(), so an earlier deck whose
// maps were emptied counts 0. Pieces are keyed by their index as decimal text, from "0" to pieces
// - 1.
std::int32_t AchievementsModel::getDeckCompletionCount(std::int32_t deck, std::int32_t pieces)
{
    const auto& done = blob->getDeckStats(deck).deckCompletion;
    std::int32_t count = 0;
    for (std::int32_t piece = 0; piece < pieces; ++piece) {
        count += done.get(std::to_string(piece)) ? 1 : 0;
    }
    return count;
}

void AchievementsModel::setDeckCompletion(std::int32_t deckIndex, std::int32_t pieceIndex, std::int32_t numPiecesTotal)
{
    // Comes first: a deck index out of range throws here, before any page is posted.
    blob->getDeckStats(deckIndex).deckCompletion.flags[std::to_string(pieceIndex)] = true;
    const auto& post = hooks().postAchievementPage;
    const auto base = hooks().pagesBaseUrl ? hooks().pagesBaseUrl() : std::string();
    const auto& all = decks();
    // Null for a deck beyond the known list; its flag is still stored, but no page is posted.
    const auto* deck = deckIndex >= 0 && static_cast<std::size_t>(deckIndex) < all.size()
        ? all[static_cast<std::size_t>(deckIndex)].get()
        : nullptr;
    const auto inDeck = deck ? deck->puzzlePieces.size() : 0;
    if (post && pieceIndex >= 0 && static_cast<std::size_t>(pieceIndex) < inDeck) {
        post(base + deck->puzzlePieces[static_cast<std::size_t>(pieceIndex)]->urlForFacebook() + PAGE_SUFFIX);
    }
    if (getDeckCompletionCount(deckIndex, numPiecesTotal) == numPiecesTotal) {
        if (post && deck) {
            post(base + deck->urlForFacebook() + PAGE_SUFFIX);
        }
        // Only the current deck moves the index on: finishing deck 2 at raw index 2 makes it 3.
        // Setting a piece of deck 2 again, with its flags still complete, logs the error and
        // leaves the index alone, yet listeners are told in both cases.
        if (deckIndex + 1 == blob->deckIndex + 1) {
            ++blob->deckIndex;
        } else {
            core::Log::error("BadDeckIndex current: ", blob->deckIndex, " new: ", deckIndex + 1);
        }
        onDeckChange.dispatch();
    }
    onChange.dispatch();
}

bool AchievementsModel::getAnySoloAchievementsPending()
{
    const auto& all = decks();
    // After the last deck is done, the clamped index lies below the raw one, so
    // getDeckCompletion() answers true for each piece and nothing is pending.
    const auto current = getDeckIndex();
    if (static_cast<std::size_t>(current) >= all.size()) {
        return false;
    }
    for (const auto& piece : all[static_cast<std::size_t>(current)]->puzzlePieces) {
        if (!piece->multiplayer && !getDeckCompletion(current, piece->index)) {
            return true;
        }
    }
    return false;
}

std::int32_t AchievementsModel::getCombinedScore()
{
    const auto deck = getDeckIndex();
    const auto& all = decks();
    const auto pieces
        = static_cast<std::size_t>(deck) < all.size() ? all[static_cast<std::size_t>(deck)]->numAchievements() : 0;
    const auto coins = hooks().coins ? hooks().coins() : 0;
    // The deck field takes the raw index while the pieces come from the clamped deck: with all of
    // five decks done, that is deck 5 with deck 4's piece count.
    return AchievementsBlob::combineScore(blob->deckIndex, getDeckCompletionCount(deck, pieces), coins);
}

// Uses the raw deck index and may append an entry, which is why the getters built on it are not
// const.
AchievementsBlobDeckStats& AchievementsModel::stats(bool multiplayer)
{
    return multiplayer ? blob->getDeckStatsMultiplayer() : blob->getDeckStats();
}

// A two-player event is counted in both lists, so the first list covers all games. The change may
// therefore run twice and must touch only the entry it is given.
void AchievementsModel::count(bool multiplayer, const std::function<void(AchievementsBlobDeckStats&)>& change)
{
    change(blob->getDeckStats());
    if (multiplayer) {
        change(blob->getDeckStatsMultiplayer());
    }
}

void AchievementsModel::onRetire(const std::string& cardId, const std::string& suit, bool multiplayer)
{
    count(multiplayer, [&](auto& deck) {
        deck.retires.add(cardId, 1);
        deck.retiresOfSuit.add(suit, 1);
    });
}

void AchievementsModel::onPlant(const std::string& cardId, const std::string& suit, bool multiplayer)
{
    count(multiplayer, [&](auto& deck) {
        deck.plants.add(cardId, 1);
        deck.plantsOfSuit.add(suit, 1);
    });
}

void AchievementsModel::onFirstTurnFlipWin(bool multiplayer)
{
    // The sum is made in double, where one past the largest int32 is still exact; adding in int
    // would overflow, which is undefined.
    count(multiplayer, [](auto& deck) { deck.firstTurnFlipWins = serial::toInt32(deck.firstTurnFlipWins + 1.0); });
}

void AchievementsModel::onGem(const std::string& gemId, bool multiplayer)
{
    count(multiplayer, [&](auto& deck) { deck.gemCount.add(gemId, 1); });
}

void AchievementsModel::onWin(const std::string& userId, bool multiplayer)
{
    // All-time totals live on the blob itself, so clearing a deck's statistics does not reduce
    // them.
    blob->totalWins = serial::toInt32(blob->totalWins + 1.0);
    if (multiplayer) {
        blob->totalWinsMultiplayer = serial::toInt32(blob->totalWinsMultiplayer + 1.0);
    }
    count(multiplayer, [&](auto& deck) {
        deck.numWins = serial::toInt32(deck.numWins + 1.0);
        deck.streak = serial::toInt32(deck.streak + 1.0);
        deck.numWinsWith.add(userId, 1);
        deck.streakWith.add(userId, 1);
    });
}

void AchievementsModel::onLose(const std::string& userId, bool multiplayer)
{
    count(multiplayer, [&](auto& deck) {
        // A solo loss ends the overall streak but leaves the two-player one standing. Of the
        // streaks by user, only this user's is reset.
        deck.streak = 0;
        deck.streakWith.counts[userId] = 0;
    });
}

// Neither onWin() nor onLose() counts a game, so this has to be called as well for each game.
void AchievementsModel::onGame(bool multiplayer)
{
    blob->totalGamesPlayed = serial::toInt32(blob->totalGamesPlayed + 1.0);
    if (multiplayer) {
        blob->totalGamesPlayedMultiplayer = serial::toInt32(blob->totalGamesPlayedMultiplayer + 1.0);
    }
    count(multiplayer, [](auto& deck) { deck.numGames = serial::toInt32(deck.numGames + 1.0); });
}

void AchievementsModel::onScore(std::int32_t amount, bool multiplayer)
{
    // Widened first, so that the sum of two int32 values stays exact; a negative amount lowers the
    // score.
    blob->totalScore = serial::toInt32(static_cast<double>(blob->totalScore) + amount);
    if (multiplayer) {
        blob->totalScoreMultiplayer = serial::toInt32(static_cast<double>(blob->totalScoreMultiplayer) + amount);
    }
    count(
        multiplayer, [amount](auto& deck) { deck.score = serial::toInt32(static_cast<double>(deck.score) + amount); });
}

std::int32_t AchievementsModel::getNumberRetires(const std::string& cardId, bool multiplayer)
{
    return stats(multiplayer).retires.get(cardId);
}

std::int32_t AchievementsModel::getNumberRetiresOfSuit(const std::string& suit, bool multiplayer)
{
    return stats(multiplayer).retiresOfSuit.get(suit);
}

std::int32_t AchievementsModel::getNumberPlants(const std::string& cardId, bool multiplayer)
{
    return stats(multiplayer).plants.get(cardId);
}

std::int32_t AchievementsModel::getNumberPlantsOfSuit(const std::string& suit, bool multiplayer)
{
    return stats(multiplayer).plantsOfSuit.get(suit);
}

std::int32_t AchievementsModel::getFirstTurnFlipWins(bool multiplayer)
{
    return stats(multiplayer).firstTurnFlipWins;
}

std::int32_t AchievementsModel::getGemCount(const std::string& gemId, bool multiplayer)
{
    return stats(multiplayer).gemCount.get(gemId);
}

std::int32_t AchievementsModel::getWinsThisDeck(bool multiplayer)
{
    return stats(multiplayer).numWins;
}

// Reads a blob total and creates no entry, so unlike the per-deck getters it can be const.
std::int32_t AchievementsModel::getWinsAllTime(bool multiplayer) const
{
    return multiplayer ? blob->totalWinsMultiplayer : blob->totalWins;
}

std::int32_t AchievementsModel::getStreak(bool multiplayer)
{
    return stats(multiplayer).streak;
}

std::int32_t AchievementsModel::getGamesPlayedThisDeck(bool multiplayer)
{
    return stats(multiplayer).numGames;
}

std::int32_t AchievementsModel::getGamesPlayedAllTime(bool multiplayer) const
{
    return multiplayer ? blob->totalGamesPlayedMultiplayer : blob->totalGamesPlayed;
}

std::int32_t AchievementsModel::getScoreThisDeck(bool multiplayer)
{
    return stats(multiplayer).score;
}

std::int32_t AchievementsModel::getScoreAllTime(bool multiplayer) const
{
    return multiplayer ? blob->totalScoreMultiplayer : blob->totalScore;
}

// Reads the list covering all games, where onWin() also records two-player wins; without a user
// the answer is 0.
std::int32_t AchievementsModel::getWinsThisDeckWith(const std::optional<std::string>& userId)
{
    return userId ? blob->getDeckStats().numWinsWith.get(*userId) : 0;
}

std::int32_t AchievementsModel::getStreakWith(const std::optional<std::string>& userId)
{
    return userId ? blob->getDeckStats().streakWith.get(*userId) : 0;
}

} // namespace quor::solitaire
