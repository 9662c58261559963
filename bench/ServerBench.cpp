/*
 * Times match-list polls and turn uploads as a game client sees them. For the polls, a seed
 * callback fills a server's database with other players' matches, then a signed-in client sets up
 * matches of its own and asks for its list again and again. For the uploads, two clients take
 * turns in one match, and each body is also written by a bare durable write as a yardstick. The
 * samples are reduced to medians and a tail percentile, which go out through figures() with a
 * bound where one is set.
 */
#include "BareDurableWrite.h"
#include "Figures.h"
#include "GameClient.h"
#include "LocalServer.h"
#include "TurnRecords.h"

#include "server/Database.h"
#include "server/MatchRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace quor::bench {
namespace {
using Clock = std::chrono::steady_clock;
using server::MatchRecord;

constexpr const char* Passphrase = "bench passphrase";
constexpr const char* InProgress = "inProgress";

constexpr int OtherAccounts = 200;
constexpr int FewOthers = 10;
constexpr int ManyOthers = 10'000;
// Also the number of turn records made for the poll scenes, since own match i is posted with
// record i against other account i. It must therefore not exceed OtherAccounts.
constexpr int OwnMatches = 4;
constexpr int TimedPolls = 300;
// Bounds a ratio of medians, not a time, so the check does not depend on how fast the machine is.
constexpr double MaxPollGrowth = 2.0;

constexpr int TimedUploads = 300;
constexpr int UploadRecords = 10;
constexpr double Median = 0.5;
constexpr double Tail = 0.99;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Nearest-rank percentile: the result is a sample that was really taken, never a value between
// two. With 300 samples, 0.5 gives rank 150 (index 149) and 0.99 gives rank 297 (index 296), so
// the three slowest are passed over. The vector is taken by value because sorting would otherwise
// reorder the caller's samples. It must hold at least one sample, as the clamp makes the lowest
// rank 1.
double percentile(std::vector<double> samples, double fraction)
{
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

/// Accounts nobody signs in to, and count matches among them in play, all in one transaction.
LocalServer::Seed othersPlaying(int count, const std::string& record, std::vector<std::int64_t>& accounts)
{
    // Count is copied, but record and accounts are held by reference, so both must still exist
    // when the server runs the seed. Accounts stays as it was until then.
    return [count, &record, &accounts](server::Database& database) {
        database.write([&](server::Database& db) {
            for (int index = 0; index < OtherAccounts; ++index) {
                auto insert = db.prepare("INSERT INTO accounts (name, salt, hash, created_ms) VALUES (?, '', '', 0)");
                insert.bind(1, "other " + std::to_string(index)).step();
                accounts.push_back(db.lastInsertId());
            }
            // Neighbouring accounts are paired in a ring, so match 199 joins the last account with
            // the first. 10,000 matches go round it 50 times and leave every account in 100
            // matches; 10 matches touch the first 11 accounts.
            for (int index = 0; index < count; ++index) {
                const auto first = accounts[static_cast<std::size_t>(index % OtherAccounts)];
                const auto second = accounts[static_cast<std::size_t>((index + 1) % OtherAccounts)];
                MatchRecord match;
                match.creator = first;
                match.players = {MatchRecord::userId(first), MatchRecord::userId(second)};
                match.nextTurn = {MatchRecord::userId(second)};
                match.status = InProgress;
                match.blob = record;
                match.blobRevision = 1;
                match.matchRevision = 2;
                match.insert(db);
                match.addMember(db, first);
                match.addMember(db, second);
            }
        });
    };
}

/// A server where others play a given number of matches, and one player with a few of their
/// own whose poll names all of them but one at the revision last seen.
struct PollScene {
    // Declared ahead of the server because the seed writes the new account ids into it by
    // reference: it is built first and destroyed last.
    std::vector<std::int64_t> others;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<GameClient> player;
    std::string knownRevisions;

    // The order matters: building the server must have filled others before opponents are picked
    // from it, and the player's matches must exist before the list is read for its revisions.
    PollScene(int otherMatches, const std::vector<std::string>& records)
    {
        server = std::make_unique<LocalServer>(othersPlaying(otherMatches, records.back(), others));
        player = std::make_unique<GameClient>(server->port());
        player->signIn("poller", Passphrase);
        for (int index = 0; index < OwnMatches; ++index) {
            const auto opponent = MatchRecord::userId(others[static_cast<std::size_t>(index)]);
            const auto id = player->put("/matches/solitaire", "invitedplayer=" + opponent).value_or("");
            player->post("/matches/" + id, turnBody(records[static_cast<std::size_t>(index)], 0, false, opponent),
                "randomGame=false");
        }
        // Starts at index 1, so the first match is left out and the three others are named. The
        // separators are a percent-encoded colon and comma, giving id%3Arevision%2Cid%3Arevision.
        // An answer that is not a JSON array leaves the string empty.
        const auto list = nlohmann::json::parse(player->get("/matches/solitaire").value_or(""), nullptr, false);
        for (std::size_t index = 1; list.is_array() && index < list.size(); ++index) {
            knownRevisions += knownRevisions.empty() ? "" : "%2C";
            knownRevisions += list[index].value("id", "") + "%3A"
                + std::to_string(list[index].value("matchRevisionId", std::int64_t{0}));
        }
    }

    double timedPoll()
    {
        const auto start = Clock::now();
        player->get("/matches/solitaire", "knownRevisions=" + knownRevisions);
        return msSince(start);
    }
};

void measureMatchListPoll()
{
    // The last and longest of these records also serves as the stored game of every seeded match,
    // so both scenes hold matches of the same size.
    const auto records = turnRecords(OwnMatches);
    PollScene few(FewOthers, records);
    PollScene many(ManyOthers, records);
    std::vector<double> fewMs;
    std::vector<double> manyMs;
    // Alternating, so that both see the same machine.
    for (int poll = 0; poll < TimedPolls; ++poll) {
        fewMs.push_back(few.timedPoll());
        manyMs.push_back(many.timedPoll());
    }
    const double fewMedian = percentile(fewMs, Median);
    const double manyMedian = percentile(manyMs, Median);
    const int failed = few.player->failed() + many.player->failed();
    // Medians of 2 ms and 3 ms give 1.5, which passes; exactly 2 still passes.
    const double growth = manyMedian / fewMedian;
    figures().push_back({"ms, match-list poll, 10 other matches", fewMedian, "", true});
    figures().push_back({"ms, match-list poll, 10,000 other matches", manyMedian, "", true});
    figures().push_back({"match-list poll failures", static_cast<double>(failed), "= 0", failed == 0});
    figures().push_back({"match-list poll 10,000 / 10", growth, "<= 2", growth <= MaxPollGrowth});
}

void measureTurnUpload()
{
    const auto records = turnRecords(UploadRecords);
    LocalServer server;
    GameClient ada(server.port());
    GameClient bob(server.port());
    ada.signIn("ada", Passphrase);
    bob.signIn("bob", Passphrase);
    const auto id = ada.put("/matches/solitaire", "invitedplayer=" + bob.userId()).value_or("");
    bob.put("/matches/" + id + "/players/me");
    // The yardstick's file sits in the server's scratch folder, and the object is declared after
    // the server, so it is destroyed before it.
    BareDurableWrite bare(server.scratchFolder() / "bare.sqlite");
    std::vector<double> uploadMs;
    std::vector<double> bareMs;
    std::size_t bytes = 0;
    // Ada moves on even turns and bob on odd ones, each naming the other as next. The ten records
    // come round again, so turn 10 sends record 0 with numturns 11. The body is built before the
    // clock starts, and the same bytes go to the bare write straight afterwards, so both samples
    // see similar conditions.
    for (int turn = 0; turn < TimedUploads; ++turn) {
        auto& mover = turn % 2 == 0 ? ada : bob;
        const auto& next = turn % 2 == 0 ? bob.userId() : ada.userId();
        const auto body = turnBody(records[static_cast<std::size_t>(turn % UploadRecords)], turn, false, next);
        bytes += body.size();
        auto start = Clock::now();
        mover.post("/matches/" + id, body, "randomGame=false");
        uploadMs.push_back(msSince(start));
        start = Clock::now();
        bare.write(body);
        bareMs.push_back(msSince(start));
    }
    const int failed = ada.failed() + bob.failed();
    const double uploadMedian = percentile(uploadMs, Median);
    const double bareMedian = percentile(bareMs, Median);
    figures().push_back({"bytes, turn upload on average", static_cast<double>(bytes) / TimedUploads, "", true});
    figures().push_back({"turn upload failures", static_cast<double>(failed), "= 0", failed == 0});
    figures().push_back({"ms, turn upload, median", uploadMedian, "", true});
    figures().push_back({"ms, turn upload, 99th percentile", percentile(uploadMs, Tail), "", true});
    figures().push_back({"ms, bare durable write, median", bareMedian, "", true});
    figures().push_back({"ms, bare durable write, 99th percentile", percentile(bareMs, Tail), "", true});
    figures().push_back({"turn upload / bare durable write, median", uploadMedian / bareMedian, "", true});
}
} // namespace

void measureServer()
{
    // Both poll scenes go out of scope when their measurement returns, before the uploads are
    // timed.
    measureMatchPlay();
    measureMatchListPoll();
    measureTurnUpload();
}

} // namespace quor::bench
