/*
 * Turns a request for a new match into a row in matches and the member rows that go with it.
 * create picks one of three paths from the query, and each path does its reads and writes inside a
 * single database write, handing its answer out through a captured reply. A random request first
 * looks through the open matches and inserts a new one only when none fits.
 */
#include "server/MatchMaker.h"

#include "server/MatchRecord.h"

#include <algorithm>
#include <set>

namespace quor::server {
namespace {
using status::BadRequest;
using status::NotFound;
// The pool is scanned inside one write; a bound keeps that write short whatever piles up.
constexpr int MaxPairingCandidates = 1000;
} // namespace

MatchMaker::MatchMaker(Database& database) : _database(database)
{
}

Reply MatchMaker::create(std::int64_t account, const RequestTarget& target)
{
    const auto invitee = target.value("invitedplayer");
    const auto mode = target.value("matchmakingmode");
    if (invitee) {
        if (mode && *mode != MatchRecord::Random)
            return Reply::error(BadRequest, "an invitation is manual or random");
        // The check above leaves random as the one possible mode here, so the mere presence of a
        // mode means an anonymous invitation.
        return createInvitation(account, *invitee, mode.has_value());
    }
    if (mode == MatchRecord::Random)
        return pairOrOpen(account, target.value("randomusers").value_or(""));
    if (mode == MatchRecord::Solo)
        return createSolo(account);
    return Reply::error(BadRequest, "a new match needs an invitee or a matchmaking mode");
}

Reply MatchMaker::createInvitation(std::int64_t account, const std::string& invitee, bool anonymous)
{
    // The id must have the user prefix and a plain number, and players cannot invite themselves:
    // account 12 inviting "FB_12" is refused.
    const auto inviteeAccount = MatchRecord::accountOf(invitee);
    if (!inviteeAccount || *inviteeAccount == account)
        return Reply::error(BadRequest, "the invitee is not another player's user id");
    Reply reply;
    _database.write([&](Database& db) {
        auto exists = db.prepare("SELECT 1 FROM accounts WHERE id = ?");
        exists.bind(1, *inviteeAccount);
        // Checked in the same write as the insert; returning here leaves no match behind.
        if (!exists.step()) {
            reply = Reply::error(NotFound, "no such player");
            return;
        }
        MatchRecord match;
        match.creator = account;
        match.mode = anonymous ? MatchRecord::Random : MatchRecord::Manual;
        match.players = {MatchRecord::userId(account)};
        match.invited = {invitee};
        match.nextTurn = {MatchRecord::userId(account)};
        // insert sets match.id, which addMember and the reply both need, so it has to come first.
        match.insert(db);
        match.addMember(db, account);
        match.addMember(db, *inviteeAccount);
        reply = Reply::text(std::to_string(match.id));
    });
    return reply;
}

Reply MatchMaker::pairOrOpen(std::int64_t account, const std::string& excluded)
{
    // An empty list splits into one empty string, which equals no creator's user id and so skips
    // nobody.
    const auto skipped = MatchRecord::split(excluded, ',');
    const std::set<std::string> skippedCreators(skipped.begin(), skipped.end());
    const auto me = MatchRecord::userId(account);
    Reply reply;
    _database.write([&](Database& db) {
        // Oldest matches come first. A match whose blob_revision is still 0 is not offered to
        // others.
        auto query = db.prepare("SELECT id FROM matches WHERE open = 1 AND creator != ? AND status != ? "
                                "AND blob_revision > 0 ORDER BY id LIMIT ?");
        query.bind(1, account).bind(2, MatchRecord::Done).bind(3, std::int64_t{MaxPairingCandidates});
        std::vector<std::int64_t> ids;
        while (query.step())
            ids.push_back(query.number(0));
        std::optional<MatchRecord> chosen;
        for (const auto id : ids) {
            auto match = MatchRecord::load(db, id);
            const auto creator = MatchRecord::userId(match->creator);
            if (skippedCreators.contains(creator) || match->players.size() != 1 || match->isPlayer(me))
                continue;
            // True once the creator is no longer among those to move.
            const bool passed
                = std::find(match->nextTurn.begin(), match->nextTurn.end(), creator) == match->nextTurn.end();
            // The first fitting match is kept as a fallback, and the first one whose creator has
            // moved replaces it and ends the search. With 4 and 7 waiting on their creators and 9
            // not, 4 is kept, 7 is ignored and 9 is taken.
            if (!chosen || passed)
                chosen = std::move(match);
            if (passed)
                break;
        }
        if (!chosen) {
            chosen = MatchRecord{};
            chosen->creator = account;
            chosen->mode = MatchRecord::Random;
            chosen->open = true;
            chosen->players = {me};
            chosen->nextTurn = {me};
            chosen->insert(db);
        } else {
            // seat clears the open flag, so once this is saved the query above no longer finds the
            // match.
            chosen->seat(me);
            chosen->update(db);
        }
        // Both branches leave chosen with a valid id, from insert or from load.
        chosen->addMember(db, account);
        reply = Reply::text(std::to_string(chosen->id));
    });
    return reply;
}

// The caller is the sole player, the sole member and the one to move.
Reply MatchMaker::createSolo(std::int64_t account)
{
    Reply reply;
    _database.write([&](Database& db) {
        MatchRecord match;
        match.creator = account;
        match.mode = MatchRecord::Solo;
        match.players = {MatchRecord::userId(account)};
        match.nextTurn = {MatchRecord::userId(account)};
        match.insert(db);
        match.addMember(db, account);
        reply = Reply::text(std::to_string(match.id));
    });
    return reply;
}

} // namespace quor::server
