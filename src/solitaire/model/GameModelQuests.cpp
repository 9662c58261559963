/*
 * Marks planted and retired cards, answers questions about those marks, and keeps the game's chat
 * lines with my read position. Lasting marks are nested by my player index, deck index and card
 * id, while the this-turn sets are keyed by card id alone and emptied by resetTurnAchievements.
 * Questions about a whole rank go through anySuit, which repeats the one-suit question for each
 * suit. Receiving or appending a chat line notifies nobody by itself: sortMessages and
 * setReadMessageIndex are what dispatch onNewMessage.
 */
#include "solitaire/model/GameModel.h"

#include "core/logging/Log.h"

#include <algorithm>

namespace quor::solitaire {

namespace {
/// The order in which a rank's suits are tried.
constexpr std::array<std::int32_t, 4> SUIT_ORDER
    = {GameTable::GEM_DIAMONDS, GameTable::GEM_HEARTS, GameTable::GEM_CLUBS, GameTable::GEM_SPADES};

// An entry holding false counts as unmarked, just like a missing one.
bool flagged(const CardFlags& flags, const std::string& cardId)
{
    const auto found = flags.find(cardId);
    return found != flags.end() && found->second;
}
} // namespace

CardFlags* GameModel::marksOf(CardMarks& marks, std::int32_t deckIndex)
{
    // Both lookups insert a missing level, so calling this changes the blob; questions go through
    // isMarked instead, which leaves it as it was. Deck 3 of player 0 is found at ["0"]["3"].
    return &marks[std::to_string(myPlayerIndex())][std::to_string(deckIndex)];
}

bool GameModel::isMarked(const CardMarks& marks, std::int32_t deckIndex, const std::string& cardId) const
{
    const auto player = marks.find(std::to_string(myPlayerIndex()));
    if (player == marks.end()) {
        return false;
    }
    const auto deck = player->second.find(std::to_string(deckIndex));
    return deck != player->second.end() && flagged(deck->second, cardId);
}

bool GameModel::anySuit(const std::function<bool(std::int32_t suit)>& marked) const
{
    return std::any_of(SUIT_ORDER.begin(), SUIT_ORDER.end(), [&](std::int32_t suit) { return marked(suit); });
}

void GameModel::plantCard(std::int32_t deckIndex, const std::string& cardId)
{
    (*marksOf(_blob.plants, deckIndex))[cardId] = true;
    _blob.plantsThisTurn[cardId] = true;
}

void GameModel::retireCard(std::int32_t deckIndex, const std::string& cardId)
{
    (*marksOf(_blob.retires, deckIndex))[cardId] = true;
    _blob.retiresThisTurn[cardId] = true;
    // Counts calls, not distinct cards: retiring the same card twice in a turn adds 2 here but
    // leaves one entry in retiresThisTurn.
    _blob.numRetiresThisTurn = BlobValues::add(_blob.numRetiresThisTurn, 1);
}

bool GameModel::isCardOfSuitPlanted(std::int32_t deckIndex, std::int32_t rank, std::int32_t suit) const
{
    return isMarked(_blob.plants, deckIndex, getCardId(rank, suit));
}

bool GameModel::isCardOfSuitRetired(std::int32_t deckIndex, std::int32_t rank, std::int32_t suit) const
{
    return isMarked(_blob.retires, deckIndex, getCardId(rank, suit));
}

bool GameModel::isCardPlanted(std::int32_t deckIndex, std::int32_t rank) const
{
    return anySuit([&](std::int32_t suit) { return isCardOfSuitPlanted(deckIndex, rank, suit); });
}

bool GameModel::isCardRetired(std::int32_t deckIndex, std::int32_t rank) const
{
    return anySuit([&](std::int32_t suit) { return isCardOfSuitRetired(deckIndex, rank, suit); });
}

bool GameModel::isCardOfSuitPlantedThisTurn(std::int32_t rank, std::int32_t suit) const
{
    // No deck is asked for, because the this-turn sets do not record one.
    return flagged(_blob.plantsThisTurn, getCardId(rank, suit));
}

bool GameModel::isCardOfSuitRetiredThisTurn(std::int32_t rank, std::int32_t suit) const
{
    return flagged(_blob.retiresThisTurn, getCardId(rank, suit));
}

bool GameModel::isCardPlantedThisTurn(std::int32_t rank) const
{
    return anySuit([&](std::int32_t suit) { return isCardOfSuitPlantedThisTurn(rank, suit); });
}

bool GameModel::isCardRetiredThisTurn(std::int32_t rank) const
{
    return anySuit([&](std::int32_t suit) { return isCardOfSuitRetiredThisTurn(rank, suit); });
}

void GameModel::clearStuckState()
{
    // Both no-moves warnings are reset together with the flags, so neither still counts as given
    // once the game is no longer stuck.
    _blob.stuckState = {false, false};
    warnedAboutNoMoves = false;
    warnedAboutNoMovesWithoutUsingGem = false;
}

void GameModel::recieveMessage(std::int32_t index, const std::string& userId, const std::string& text, double timeStamp)
{
    if (index < 0) {
        core::Log::warn("GameModel::recieveMessage ignores the line at [", index, "]");
        return;
    }
    std::int32_t landed = index;
    // An index already in use overwrites that line in place, so the received copy of a line added
    // by appendMyMessage replaces it when it arrives at the same index.
    if (index < getMessageCount()) {
        _messages[static_cast<std::size_t>(index)].parse(userId, text, timeStamp);
    } else {
        // An index past the end leaves no gap: with 3 lines held, index 7 lands at 3 and confirms
        // 4 lines.
        _messages.emplace_back(userId, text, timeStamp);
        landed = getMessageCount() - 1;
    }
    // The maximum keeps the count from falling when an earlier line is received again.
    _confirmedMessages = std::max(_confirmedMessages, landed + 1);
}

void GameModel::appendMyMessage(const std::string& text, double timeStamp)
{
    _messages.emplace_back(MatchModel::getMyUserId(), text, timeStamp);
}

void GameModel::sortMessages()
{
    // The stable sort keeps lines with equal times in the order they were held.
    std::stable_sort(_messages.begin(), _messages.end(),
        [](const ChatMessageModel& a, const ChatMessageModel& b) { return a.time < b.time; });
    onNewMessage.dispatch(*this);
}

void GameModel::setReadMessageIndex(std::int32_t index)
{
    // Written before the early return, since the match record may hold another value even when
    // this game's own index is unchanged.
    _matchModel->getMyPlayerState()->readmessageindex = index;
    if (index == _readMessageIndex) {
        return;
    }
    _readMessageIndex = index;
    onNewMessage.dispatch(*this);
}

std::int32_t GameModel::getReadMessageIndex() const
{
    return std::max(_readMessageIndex, _matchModel->getReadMessageIndex());
}

std::int32_t GameModel::getUnreadMessageCount(std::int32_t expectedMessageCount) const
{
    // With 10 expected, 8 held and 7 read, 3 are unread.
    return std::max(expectedMessageCount, getMessageCount()) - _matchModel->getReadMessageIndex();
}

std::shared_ptr<MatchModelPlayerState> GameModel::getMyPlayerState()
{
    auto state = _matchModel->getMyPlayerState();
    // This is the match's own state object, so the values filled in here are seen by everything
    // else that uses the match.
    state->readmessageindex = getReadMessageIndex();
    state->lastupdated = _blob.lastUpdated;
    state->numturns = getNumTurns();
    state->playerIndex = myPlayerIndex();
    return state;
}

} // namespace quor::solitaire
