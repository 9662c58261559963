/*
 * Maps a match between its row in matches and memory, and holds the rules for who may touch it.
 * Lists and per-user maps are kept as JSON text in single columns, written by listText and
 * statesText and read back by readList and readStates. changeInWrite is the guarded way to alter a
 * match: it loads the row, checks the caller through refusal and runs the given work, all in one
 * write. Changes to a loaded record stay in memory until update is called, which the work has to
 * do itself.
 */
#include "server/MatchRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace quor::server {
namespace {
constexpr std::string_view UserPrefix = "FB_";
// The largest 18-digit number fits in a signed 64-bit integer, so parseNumber cannot overflow.
constexpr std::size_t MaxIdDigits = 18;
// load reads these by position, from 0 for id to 13 for last_uploads, so a change of order here
// needs the same change there.
constexpr const char* Columns = "id, creator, mode, open, status, blob, blob_revision, match_revision, "
                                "conversation_count, players, invited, next_turn, states, last_uploads";

std::string listText(const std::vector<std::string>& list)
{
    return nlohmann::json(list).dump();
}

std::vector<std::string> readList(const std::string& text)
{
    // With exceptions off, malformed text parses to a discarded value, which is not an array and
    // so reads as an empty list.
    const auto value = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> list;
    if (!value.is_array())
        return list;
    for (const auto& item : value)
        if (item.is_string())
            list.push_back(item.get<std::string>());
    return list;
}

// The values are strings even when they hold JSON themselves, so a state {"a":1} of FB_7 is stored
// as {"FB_7":"{\"a\":1}"}.
std::string statesText(const std::map<std::string, std::string>& states)
{
    return nlohmann::json(states).dump();
}

std::map<std::string, std::string> readStates(const std::string& text)
{
    const auto value = nlohmann::json::parse(text, nullptr, false);
    std::map<std::string, std::string> states;
    if (!value.is_object())
        return states;
    // An entry whose value is not a string is dropped, and the others are kept.
    for (const auto& [user, state] : value.items())
        if (state.is_string())
            states[user] = state.get<std::string>();
    return states;
}

bool contains(const std::vector<std::string>& list, const std::string& user)
{
    return std::find(list.begin(), list.end(), user) != list.end();
}
} // namespace

std::string MatchRecord::userId(std::int64_t account)
{
    return std::string(UserPrefix) + std::to_string(account);
}

// "FB_42" gives 42; "42" and "FB_" give nothing.
std::optional<std::int64_t> MatchRecord::accountOf(const std::string& userId)
{
    if (!userId.starts_with(UserPrefix))
        return std::nullopt;
    return parseNumber(std::string_view(userId).substr(UserPrefix.size()));
}

std::optional<std::int64_t> MatchRecord::parseNumber(std::string_view text)
{
    // Digits alone pass, so a sign or a space is refused and the result is never negative. The
    // checks also make the from_chars below certain to succeed.
    if (text.empty() || text.size() > MaxIdDigits || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> MatchRecord::split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further separator, find returns npos and min turns that into the text's size.
        // The last part then runs to the end, and start moves past it, which ends the loop.
        const auto end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

Reply MatchRecord::changeInWrite(Database& database, std::int64_t account, const std::string& id,
    const std::function<Reply(Database&, MatchRecord&)>& work)
{
    // An id that is not a number gets the same answer as an unknown match, without opening a
    // write.
    const auto matchId = parseNumber(id);
    if (!matchId)
        return noSuchMatch();
    Reply reply;
    database.write([&](Database& db) {
        auto match = load(db, *matchId);
        // refusal also covers a match that was not found, so match holds a value once this is
        // passed.
        if (auto refused = refusal(match, account)) {
            reply = std::move(*refused);
            return;
        }
        reply = work(db, *match);
    });
    return reply;
}

std::optional<MatchRecord> MatchRecord::load(Database& db, std::int64_t id)
{
    auto query = db.prepare(std::string("SELECT ") + Columns + " FROM matches WHERE id = ?");
    query.bind(1, id);
    if (!query.step())
        return std::nullopt;
    MatchRecord match;
    match.id = query.number(0);
    match.creator = query.number(1);
    match.mode = query.text(2);
    match.open = query.number(3) != 0;
    match.status = query.text(4);
    match.blob = query.text(5);
    match.blobRevision = query.number(6);
    match.matchRevision = query.number(7);
    match.conversationCount = query.number(8);
    match.players = readList(query.text(9));
    match.invited = readList(query.text(10));
    match.nextTurn = readList(query.text(11));
    match.states = readStates(query.text(12));
    match.lastUploads = readStates(query.text(13));
    return match;
}

void MatchRecord::insert(Database& db)
{
    // conversation_count is not written here or in update, so setting conversationCount on a
    // record does not change the row.
    auto statement = db.prepare("INSERT INTO matches (creator, mode, open, status, blob, blob_revision, "
                                "match_revision, players, invited, next_turn, states, last_uploads) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    statement.bind(1, creator).bind(2, mode).bind(3, std::int64_t{open}).bind(4, status).bind(5, blob);
    statement.bind(6, blobRevision).bind(7, matchRevision).bind(8, listText(players)).bind(9, listText(invited));
    statement.bind(10, listText(nextTurn)).bind(11, statesText(states)).bind(12, statesText(lastUploads));
    statement.step();
    // Has to follow the insert directly, before another insert on this connection replaces the
    // value.
    id = db.lastInsertId();
}

// Writes back all the fields it covers, changed or not, so the record should come from a load in
// the same write; otherwise it would overwrite newer values. The creator and mode stay as
// inserted.
void MatchRecord::update(Database& db) const
{
    auto statement = db.prepare("UPDATE matches SET open = ?, status = ?, blob = ?, blob_revision = ?, "
                                "match_revision = ?, players = ?, invited = ?, next_turn = ?, states = ?, "
                                "last_uploads = ? WHERE id = ?");
    statement.bind(1, std::int64_t{open}).bind(2, status).bind(3, blob).bind(4, blobRevision);
    statement.bind(5, matchRevision).bind(6, listText(players)).bind(7, listText(invited));
    statement.bind(8, listText(nextTurn)).bind(9, statesText(states));
    statement.bind(10, statesText(lastUploads)).bind(11, id);
    statement.step();
}

// Needs id to be set, so a new match must be inserted first. A row that would break a uniqueness
// constraint is skipped without an error.
void MatchRecord::addMember(Database& db, std::int64_t account) const
{
    auto statement = db.prepare("INSERT OR IGNORE INTO match_members (account, match) VALUES (?, ?)");
    statement.bind(1, account).bind(2, id);
    statement.step();
}

bool MatchRecord::isPlayer(const std::string& user) const
{
    return contains(players, user);
}

bool MatchRecord::isInvited(const std::string& user) const
{
    return contains(invited, user);
}

// Seated players come before invited ones. With FB_1 seated and FB_2 invited, FB_1's opponent is
// FB_2; in an open match with just its creator, the creator has none.
std::optional<std::string> MatchRecord::opponentOf(const std::string& user) const
{
    for (const auto* list : {&players, &invited})
        for (const auto& other : *list)
            if (other != user)
                return other;
    return std::nullopt;
}

// Moves the user from invited to players, so nobody stands in both lists. With FB_1 seated and
// FB_2 invited, seating FB_2 gives two players and no invitation. The match revision rises even if
// the user was already seated.
void MatchRecord::seat(const std::string& user)
{
    std::erase(invited, user);
    if (!isPlayer(user))
        players.push_back(user);
    // A turn held for a not yet known player passes to the one now seated.
    std::replace(nextTurn.begin(), nextTurn.end(), std::string(Unknown), user);
    open = false;
    ++matchRevision;
}

std::string MatchRecord::toJson(const std::map<std::string, std::string>& profiles) const
{
    auto stateMap = nlohmann::ordered_json::object();
    // Each state is text that holds JSON; parsing it nests the value in the answer instead of
    // sending a quoted string.
    for (const auto& [user, state] : states)
        stateMap[user] = nlohmann::ordered_json::parse(state, nullptr, false);
    auto profileMap = nlohmann::ordered_json::object();
    for (const auto* list : {&players, &invited})
        for (const auto& user : *list)
            if (const auto found = profiles.find(user); found != profiles.end())
                profileMap[user] = nlohmann::ordered_json::parse(found->second, nullptr, false);
    // The id goes out as a string while the revisions stay numbers. The blob, creator, open flag
    // and last uploads are not part of this answer.
    return nlohmann::ordered_json{{"id", std::to_string(id)}, {"gamename", "solitaire"}, {"matchmakingmode", mode},
        {"blobRevisionId", blobRevision}, {"matchRevisionId", matchRevision},
        {"conversationMessageCount", conversationCount}, {"status", status}, {"players", players},
        {"invitedplayers", invited}, {"nextturnplayers", nextTurn}, {"playersState", stateMap},
        {"playersProfiles", profileMap}}
        .dump();
}

Reply MatchRecord::noSuchMatch()
{
    return Reply::error(status::NotFound, "no such match");
}

// Nothing returned means the account may go on. An invited user passes just as a seated one does;
// a missing match is reported before membership is looked at.
std::optional<Reply> MatchRecord::refusal(const std::optional<MatchRecord>& match, std::int64_t account)
{
    if (!match)
        return noSuchMatch();
    const auto me = userId(account);
    if (!match->isPlayer(me) && !match->isInvited(me))
        return Reply::error(status::Forbidden, "not a player of this match");
    return std::nullopt;
}

} // namespace quor::server
