#include "server/MatchStore.h"

#include "server/Secrets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace quor::server {
namespace {
using status::BadRequest;
using status::Conflict;
// What the tutorial's uploads are answered with: it keeps no match on the server.
constexpr std::int64_t SoloUploadRevision = 1;

Reply revisionRecord(std::int64_t revision)
{
    return Reply::json(nlohmann::json{{"blobRevisionId", revision}}.dump());
}

Reply over()
{
    return Reply::error(Conflict, "the match is over");
}

bool isStatusWord(const std::string& status)
{
    return !status.empty() && status.size() <= MatchStore::MaxStatusBytes
        && std::all_of(status.begin(), status.end(), [](char c) { return c > ' ' && c < '\x7f'; });
}

// "unknown" names the other seat: kept while nobody holds it.
std::optional<std::string> resolveNext(const MatchRecord& match, const std::string& me, const std::string& next)
{
    if (next == MatchRecord::Unknown)
        return match.opponentOf(me).value_or(MatchRecord::Unknown);
    if (match.isPlayer(next) || match.isInvited(next))
        return next;
    return std::nullopt;
}

// A JSON value of an upload, kept as text: a text member is taken as the JSON it holds.
std::optional<std::string> jsonText(const nlohmann::ordered_json& value)
{
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        return nlohmann::json::accept(text) ? std::optional(text) : std::nullopt;
    }
    if (value.is_null())
        return std::nullopt;
    return value.dump();
}

std::string uploadDigest(std::string_view kind, const std::string& body)
{
    return Secrets::hex(Secrets::sha256(std::string(kind) + "\n" + body));
}

bool sentLast(const MatchRecord& match, const std::string& user, const std::string& digest)
{
    const auto found = match.lastUploads.find(user);
    return found != match.lastUploads.end() && found->second == digest;
}

bool hasState(const MatchRecord& match, const std::string& user, const std::string& state)
{
    const auto found = match.states.find(user);
    return found != match.states.end() && found->second == state;
}
} // namespace

MatchStore::MatchStore(Database& database, PushRelay& pushes) : _database(database), _pushes(pushes)
{
}

Reply MatchStore::list(std::int64_t account, const RequestTarget& target)
{
    std::map<std::int64_t, std::int64_t> known;
    if (const auto text = target.value("knownRevisions"); text && !text->empty()) {
        for (const auto& item : MatchRecord::split(*text, ',')) {
            const auto colon = item.find(':');
            const auto id = MatchRecord::parseNumber(std::string_view(item).substr(0, colon));
            const auto revision
                = colon == std::string::npos ? std::nullopt : MatchRecord::parseNumber(item.substr(colon + 1));
            if (!id || !revision)
                return Reply::error(BadRequest, "knownRevisions holds an item that is not id:revision");
            known[*id] = *revision;
        }
    }
    std::string items;
    _database.read([&](Database& db) {
        auto query = db.prepare("SELECT match FROM match_members WHERE account = ? ORDER BY match DESC");
        query.bind(1, account);
        std::vector<std::int64_t> ids;
        while (query.step())
            ids.push_back(query.number(0));
        bool soloListed = false;
        std::map<std::string, std::string> profiles;
        for (const auto id : ids) {
            const auto match = MatchRecord::load(db, id);
            if (!match || (match->mode == MatchRecord::Solo && std::exchange(soloListed, true)))
                continue;
            if (const auto found = known.find(id); found != known.end() && found->second >= match->matchRevision)
                continue;
            for (const auto* users : {&match->players, &match->invited})
                for (const auto& user : *users)
                    if (!profiles.contains(user))
                        profiles[user] = profileOf(db, user);
            items += (items.empty() ? "" : ",") + match->toJson(profiles);
        }
    });
    return Reply::json("[" + items + "]");
}

std::string MatchStore::listText(std::int64_t account)
{
    return list(account, RequestTarget{}).body;
}

std::string MatchStore::profileOf(Database& db, const std::string& user)
{
    auto query = db.prepare("SELECT name FROM accounts WHERE id = ?");
    query.bind(1, MatchRecord::accountOf(user).value_or(0));
    return nlohmann::json{{"prettyName", query.step() ? query.text(0) : user}}.dump();
}

Reply MatchStore::readData(std::int64_t account, const std::string& id)
{
    const auto matchId = MatchRecord::parseNumber(id);
    if (!matchId)
        return MatchRecord::noSuchMatch();
    Reply reply;
    _database.read([&](Database& db) {
        const auto match = MatchRecord::load(db, *matchId);
        if (auto refused = MatchRecord::refusal(match, account)) {
            reply = std::move(*refused);
        } else {
            reply = Reply::json(
                nlohmann::json{{"blobRevisionId", match->blobRevision}, {"dataBlob", match->blob}}.dump());
        }
    });
    return reply;
}

Reply MatchStore::change(std::int64_t account, const std::string& id, const Change& work)
{
    return MatchRecord::changeInWrite(_database, account, id, [&](Database& db, MatchRecord& match) {
        const auto before = match;
        auto reply = work(match);
        if (reply.status != Reply::Ok || match.matchRevision == before.matchRevision)
            return reply;
        match.update(db);
        _pushes.matchChanged(db, before, match, account);
        return reply;
    });
}

Reply MatchStore::postData(std::int64_t account, const std::string& id, const std::string& body)
{
    if (!nlohmann::json::accept(body))
        return Reply::error(BadRequest, "the body is not JSON text");
    if (id == SoloUploadId)
        return Reply::text(std::to_string(SoloUploadRevision));
    const auto me = MatchRecord::userId(account);
    const auto digest = uploadDigest("data", body);
    return change(account, id, [&](MatchRecord& match) {
        // A retried upload finds its own record there, or finds the other player moved since:
        // either way it must not be stored a second time.
        if (match.blob == body || sentLast(match, me, digest))
            return Reply::text(std::to_string(match.blobRevision));
        if (match.isDone())
            return over();
        match.blob = body;
        match.lastUploads[me] = digest;
        ++match.blobRevision;
        ++match.matchRevision;
        return Reply::text(std::to_string(match.blobRevision));
    });
}

Reply MatchStore::postTurn(std::int64_t account, const std::string& id, const std::string& body)
{
    const auto turn = nlohmann::ordered_json::parse(body, nullptr, false);
    if (!turn.is_object())
        return Reply::error(BadRequest, "the body is not a JSON record");
    const auto blob = jsonText(turn.value("datablob", nlohmann::ordered_json()));
    const auto state = turn.contains("player_state") && !turn["player_state"].is_null() ? jsonText(turn["player_state"])
                                                                                        : std::optional<std::string>();
    const auto status = turn.value("status", nlohmann::ordered_json());
    const auto next = turn.value("nextturnplayers", nlohmann::ordered_json());
    if (!blob || (turn.contains("player_state") && !turn["player_state"].is_null() && !state))
        return Reply::error(BadRequest, "a turn needs a JSON datablob, and a JSON player_state if any");
    if (!status.is_string() || !isStatusWord(status.get<std::string>()) || !next.is_string())
        return Reply::error(BadRequest, "a turn needs a status word and a next player");
    if (id == SoloUploadId)
        return revisionRecord(SoloUploadRevision);
    const auto me = MatchRecord::userId(account);
    const auto digest = uploadDigest("turn", body);
    return change(account, id, [&](MatchRecord& match) {
        const auto nextPlayer = resolveNext(match, me, next.get<std::string>());
        if (!nextPlayer)
            return Reply::error(BadRequest, "the next player is not in this match");
        const bool same = match.blob == *blob && match.status == status.get<std::string>()
            && match.nextTurn == std::vector{*nextPlayer} && (!state || hasState(match, me, *state));
        if (same || sentLast(match, me, digest))
            return revisionRecord(match.blobRevision);
        if (match.isDone())
            return over();
        match.blob = *blob;
        match.status = status.get<std::string>();
        match.nextTurn = {*nextPlayer};
        match.lastUploads[me] = digest;
        if (state)
            match.states[me] = *state;
        ++match.blobRevision;
        ++match.matchRevision;
        return revisionRecord(match.blobRevision);
    });
}

Reply MatchStore::join(std::int64_t account, const std::string& id)
{
    const auto me = MatchRecord::userId(account);
    return change(account, id, [&](MatchRecord& match) {
        if (match.isPlayer(me))
            return Reply::text("");
        if (match.isDone())
            return over();
        if (match.players.size() >= MatchRecord::Seats)
            return Reply::error(Conflict, "the match has no seat left");
        match.seat(me);
        return Reply::text("");
    });
}

Reply MatchStore::setNextTurn(std::int64_t account, const std::string& id, const std::string& user)
{
    const auto me = MatchRecord::userId(account);
    return change(account, id, [&](MatchRecord& match) {
        const auto next = resolveNext(match, me, user);
        if (!next)
            return Reply::error(BadRequest, "the next player is not in this match");
        if (match.nextTurn == std::vector{*next})
            return Reply::text("");
        if (match.isDone())
            return over();
        match.nextTurn = {*next};
        ++match.matchRevision;
        return Reply::text("");
    });
}

Reply MatchStore::postState(std::int64_t account, const std::string& id, const std::string& body)
{
    if (!nlohmann::json::accept(body))
        return Reply::error(BadRequest, "the body is not JSON text");
    if (id == SoloUploadId)
        return Reply::text("");
    const auto me = MatchRecord::userId(account);
    return change(account, id, [&](MatchRecord& match) {
        if (!hasState(match, me, body)) {
            match.states[me] = body;
            ++match.matchRevision;
        }
        return Reply::text("");
    });
}

Reply MatchStore::setStatus(std::int64_t account, const std::string& id, const std::string& status)
{
    if (!isStatusWord(status))
        return Reply::error(BadRequest, "a status is one short word");
    return change(account, id, [&](MatchRecord& match) {
        if (match.status == status)
            return Reply::text("");
        if (match.isDone())
            return over();
        match.status = status;
        ++match.matchRevision;
        return Reply::text("");
    });
}

} // namespace quor::server
