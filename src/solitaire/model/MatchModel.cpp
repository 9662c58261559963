/*
 * Merges received match records into one live object and answers, from my point of view, who
 * plays, whose turn it is and how the match stands. Setters from the field table replace the three
 * player lists whole but merge states and profiles user by user. Status texts name seats, so most
 * status questions first need getMyPlayerIndex. It may write the seat into my state, which is why
 * even isCompleted and isMyTurn are not const.
 */
#include "solitaire/model/MatchModel.h"

#include "core/logging/Log.h"
#include "engine/serial/Errors.h"
#include "solitaire/model/MatchRecordCheck.h"
#include "solitaire/model/ModelText.h"
#include "solitaire/model/PlayerLogin.h"

#include <algorithm>
#include <cmath>

namespace quor::solitaire {

namespace {
constexpr const char* STATUS_DONE = "done";
constexpr const char* PLAYER1_COMPLETE = "player1Complete";
constexpr const char* PLAYER1_QUIT = "player1Quit";
constexpr const char* PLAYER2_COMPLETE = "player2Complete";
constexpr const char* PLAYER2_QUIT = "player2Quit";
// This and the next are keys looked up in ModelText, not text to show.
constexpr const char* ANONYMOUS_USER = "anon_user";
constexpr const char* ANONYMOUS_SUFFIX = "anon_sufix";
constexpr int SEATS = 2;
constexpr std::ptrdiff_t SHORTEST_FIRST_NAME = 2;

serial::Value listValue(const std::vector<std::string>& ids)
{
    serial::Array items(ids.begin(), ids.end());
    return serial::Value::array(std::move(items));
}

std::vector<std::string> idsOf(const serial::Value& value)
{
    std::vector<std::string> ids;
    for (const auto& item : value.asArray()) {
        ids.push_back(item.toText());
    }
    return ids;
}

bool contains(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string joined(const std::vector<std::string>& ids)
{
    std::string text;
    for (const auto& id : ids) {
        text += (text.empty() ? "" : ",") + id;
    }
    return text;
}

// Characters, not bytes: the byte offset of the first blank and how many characters precede it.
std::ptrdiff_t characterOffsetOfBlank(const std::string& name)
{
    std::ptrdiff_t characters = 0;
    for (const unsigned char byte : name) {
        if (byte == ' ') {
            return characters;
        }
        // In UTF-8 a byte of the form 10xxxxxx continues a character and is not counted, so an
        // accented letter of two bytes adds 1.
        const bool continuation = (byte & 0xC0U) == 0x80U;
        characters += continuation ? 0 : 1;
    }
    // No blank at all; being below SHORTEST_FIRST_NAME, this makes the caller treat the name as
    // too short.
    return -1;
}
} // namespace

void MatchModel::describeFields(serial::FieldTableBuilder<MatchModel>& fields)
{
    // The two writeOnly keys have a setter and no getter, so they are taken in from a record but
    // not given back out.
    fields.property("players", &MatchModel::playersValue, &MatchModel::setPlayersValue)
        .property("invitedplayers", &MatchModel::invitedValue, &MatchModel::setInvitedValue)
        .property("nextturnplayers", &MatchModel::nextTurnValue, &MatchModel::setNextTurnValue)
        .writeOnly("playersState", &MatchModel::setPlayersState)
        .writeOnly("playersProfiles", &MatchModel::setPlayersProfiles);
}

std::shared_ptr<MatchModel> MatchModel::create(const serial::Value& data)
{
    return make<MatchModel>(data);
}

std::shared_ptr<MatchModel> MatchModel::withId(const std::string& matchId)
{
    auto match = std::make_shared<MatchModel>();
    match->id = matchId;
    return match;
}

std::optional<std::string> MatchModel::check(const serial::Value& data)
{
    return checkMatchRecord(data);
}

void MatchModel::parse(const serial::Value& data)
{
    if (auto problem = check(data)) {
        throw serial::FieldError("MatchModel: " + *problem);
    }
    ModelParser::parse(data);
}

serial::Value MatchModel::playersValue() const
{
    return listValue(players);
}

void MatchModel::setPlayersValue(serial::Value value)
{
    players = idsOf(value);
}

serial::Value MatchModel::invitedValue() const
{
    return listValue(invitedplayers);
}

void MatchModel::setInvitedValue(serial::Value value)
{
    invitedplayers = idsOf(value);
}

serial::Value MatchModel::nextTurnValue() const
{
    return listValue(nextturnplayers);
}

void MatchModel::setNextTurnValue(serial::Value value)
{
    nextturnplayers = idsOf(value);
}

void MatchModel::setPlayersState(serial::Value value)
{
    for (const auto& [userId, state] : value.asObject().members) {
        // A null entry is passed over, so it neither clears nor changes what is already held for
        // that user.
        if (!state.isNullish()) {
            _states.merge(userId, state);
        }
    }
}

void MatchModel::setPlayersProfiles(serial::Value value)
{
    for (const auto& [userId, profile] : value.asObject().members) {
        if (!profile.isNullish()) {
            _profiles.merge(userId, profile);
        }
    }
}

std::string MatchModel::getMyUserId()
{
    return PlayerLogin::userId();
}

bool MatchModel::amIAPlayer() const
{
    return contains(players, getMyUserId());
}

std::int32_t MatchModel::getMyPlayerIndex()
{
    const auto mine = getMyPlayerState();
    // -1 means that no seat has been given yet; any other value is returned as it stands.
    if (mine->playerIndex != -1) {
        return mine->playerIndex;
    }
    const auto me = getMyUserId();
    const bool invitedFirst = !invitedplayers.empty() && invitedplayers.front() == me;
    const bool theyHoldSeatZero = getTheirPlayerState()->playerIndex == 0;
    mine->playerIndex = theyHoldSeatZero || invitedFirst ? 1 : 0;
    return mine->playerIndex;
}

void MatchModel::swapMyPlayerIndex()
{
    // Going through getMyPlayerIndex settles an unset seat first, so the swap always starts from a
    // real one.
    getMyPlayerState()->playerIndex = (getMyPlayerIndex() + 1) % SEATS;
}

bool MatchModel::isCompleted()
{
    if (status == STATUS_DONE) {
        return true;
    }
    // The match is over for me once my own seat has completed or quit, even if the other still
    // plays: player1Quit ends it for seat 0 but not for seat 1.
    const auto seat = getMyPlayerIndex();
    if (seat == 0) {
        return status == PLAYER1_COMPLETE || status == PLAYER1_QUIT;
    }
    if (seat == 1) {
        return status == PLAYER2_COMPLETE || status == PLAYER2_QUIT;
    }
    // Reached when my state holds a seat other than 0 or 1; the match then counts as still
    // running.
    core::Log::warn(
        "Unknown Status [", status.value_or("null"), "] in MatchModel with players [", joined(players), "]");
    return false;
}

bool MatchModel::isMyPlayerCompleted()
{
    // Unlike isCompleted, this does not count the status "done", and any seat other than 0 is read
    // as seat 1.
    if (getMyPlayerIndex() == 0) {
        return status == PLAYER1_COMPLETE || status == PLAYER1_QUIT;
    }
    return status == PLAYER2_COMPLETE || status == PLAYER2_QUIT;
}

bool MatchModel::isTheirPlayerCompleted()
{
    if (getMyPlayerIndex() == 0) {
        return status == PLAYER2_COMPLETE || status == PLAYER2_QUIT;
    }
    return status == PLAYER1_COMPLETE || status == PLAYER1_QUIT;
}

bool MatchModel::isMyTurn()
{
    return !isCompleted() && contains(nextturnplayers, getMyUserId());
}

bool MatchModel::isTheirTurn()
{
    // With nobody listed as next, it is neither my turn nor theirs.
    return !isCompleted() && !isMyTurn() && !players.empty() && !nextturnplayers.empty();
}

std::optional<std::string> MatchModel::getTheirUserId() const
{
    const auto me = getMyUserId();
    // Two seated players settle it. Otherwise, for me as "a": players [a] with invited [b] gives
    // b, players [b] gives b, and players [a] with no invitation gives UNKNOWN_USER.
    if (players.size() == SEATS) {
        return players[0] == me ? players[1] : players[0];
    }
    if (contains(players, me) && !invitedplayers.empty()) {
        return invitedplayers.front();
    }
    if (players.empty()) {
        return std::nullopt;
    }
    if (players.front() != me) {
        return players.front();
    }
    return std::string(UNKNOWN_USER);
}

std::string MatchModel::theirIdOrUnknown() const
{
    return getTheirUserId().value_or(UNKNOWN_USER);
}

std::shared_ptr<MatchModelPlayerState> MatchModel::getMyPlayerState()
{
    return _states.get(getMyUserId());
}

std::shared_ptr<MatchModelPlayerState> MatchModel::getTheirPlayerState()
{
    return _states.get(theirIdOrUnknown());
}

std::string MatchModel::getDisplayName(const std::string& userId)
{
    return _profiles.get(userId)->prettyName;
}

std::optional<std::string> MatchModel::getPic(const std::string& userId)
{
    return _profiles.get(userId)->pictURL;
}

std::optional<std::string> MatchModel::getTheirPic()
{
    return getPic(theirIdOrUnknown());
}

std::string MatchModel::getMyDisplayName()
{
    auto name = getDisplayName(getMyUserId());
    // The social name is only a fallback; when that is missing too, the empty name is returned.
    if (name.empty()) {
        if (auto social = PlayerLogin::socialName()) {
            return *social;
        }
    }
    return name;
}

std::string MatchModel::getTheirDisplayName()
{
    const auto name = getDisplayName(theirIdOrUnknown());
    if (!isRandom()) {
        return name;
    }
    // "Anna Berg" has 4 characters before the blank and becomes "Anna " plus the suffix. "J Smith"
    // has 1, and "Anna" alone gives -1, so both show as anonymous.
    const auto characters = characterOffsetOfBlank(name);
    if (characters < SHORTEST_FIRST_NAME) {
        return ModelText::get(ANONYMOUS_USER);
    }
    // Here the cut is by byte position, which find supplies; the blank is kept to separate the
    // name from the suffix.
    return name.substr(0, name.find(' ') + 1) + ModelText::get(ANONYMOUS_SUFFIX);
}

double MatchModel::getLastUpdated() const
{
    double latest = 0;
    bool any = false;
    for (const auto& [userId, state] : _states.all()) {
        const double ms = state->lastUpdatedMs();
        // A date that is not a number is skipped. The flag lets the first usable date in even when
        // it is below the starting 0, as one before 1970 would be.
        if (!std::isnan(ms) && (!any || ms > latest)) {
            latest = ms;
            any = true;
        }
    }
    return latest;
}

std::int32_t MatchModel::getNumberOfTurns() const
{
    std::int32_t most = 0;
    for (const auto& [userId, state] : _states.all()) {
        most = std::max(most, state->numturns);
    }
    return most;
}

std::int32_t MatchModel::getUnreadMessageCount()
{
    // Subtracting as double cannot overflow, as the difference of two 32-bit values might; 5
    // messages with a read index of 7 give -2.
    return serial::toInt32(static_cast<double>(conversationMessageCount) - getReadMessageIndex());
}

} // namespace quor::solitaire
