/*
 * Plays a hundred two-player matches at once against a local server and turns the clients' tallies
 * into figures. The work runs in three parallel stages, each joined before the next: sign every
 * client in, pair them into matches, then play. In play() a client polls the match list until the
 * turn is its own, and takeTurn() uploads the record for that turn. Seats are shared between
 * threads without a lock, because within a stage a seat is touched by one thread.
 */
#include "Figures.h"
#include "GameClient.h"
#include "LocalServer.h"
#include "TurnRecords.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace quor::bench {
namespace {
using Clock = std::chrono::steady_clock;

constexpr const char* Passphrase = "bench passphrase";
constexpr const char* Done = "done";
constexpr int Clients = 200;
constexpr int TurnsPerMatch = 10;
// The game polls every few seconds; the bench keeps the pause short to load the server.
constexpr auto PollPause = std::chrono::milliseconds(20);
constexpr auto PlayDeadline = std::chrono::seconds(30);
constexpr double MsPerSecond = 1000.0;

/// Runs work(0) to work(count - 1) on threads of their own and waits for them all; answers how
/// many threw, each of which it reports to standard error.
template <class Work> int inParallel(int count, const Work& work)
{
    std::atomic<int> thrown = 0;
    {
        // The threads join when this block ends, so the count is final when it is returned below.
        // The catch inside matters too: an exception leaving a thread's function would end the
        // whole program.
        std::vector<std::jthread> threads;
        for (int index = 0; index < count; ++index)
            threads.emplace_back([&work, &thrown, index] {
                try {
                    work(index);
                } catch (const std::exception& error) {
                    std::fprintf(stderr, "client %d: %s\n", index, error.what());
                    ++thrown;
                }
            });
    }
    return thrown;
}

/// One client of a two-player match as the match list shows it to them.
struct Listing {
    std::int64_t matchRevision = 0;
    std::string status;
    bool myTurn = false;
};

// Finds one match in the list's reply. Unreadable text, a reply that is no array and a list
// without the match all give nothing; missing fields fall back to revision 0, an empty status and
// no turn.
std::optional<Listing> listingOf(const std::string& listText, const std::string& matchId, const std::string& me)
{
    const auto list = nlohmann::json::parse(listText, nullptr, false);
    if (!list.is_array())
        return std::nullopt;
    for (const auto& match : list) {
        if (!match.is_object() || match.value("id", "") != matchId)
            continue;
        const auto next = match.value("nextturnplayers", nlohmann::json::array());
        return Listing{match.value("matchRevisionId", std::int64_t{0}), match.value("status", ""),
            std::find(next.begin(), next.end(), me) != next.end()};
    }
    return std::nullopt;
}

struct Seat {
    std::unique_ptr<GameClient> client;
    std::string matchId;
    std::string opponent;
    bool deals = false;
};

// Taken means the match goes on, Ended that this client uploaded the last turn, Failed that
// nothing was accepted and the caller may try again.
enum class Turn { Taken, Ended, Failed };

/// Reads the record and uploads the next turn.
Turn takeTurn(Seat& seat, const std::vector<std::string>& records)
{
    const auto path = "/matches/" + seat.matchId;
    const auto data = seat.client->get(path + "/data");
    const auto record = data ? nlohmann::json::parse(*data, nullptr, false) : nlohmann::json();
    // The record's revision serves as the number of the turn to play, and -1 stands for a record
    // that could not be read. The range check also keeps the index into records valid.
    const auto turn = record.is_object() ? record.value("blobRevisionId", -1) : -1;
    if (turn < 0 || turn >= TurnsPerMatch)
        return Turn::Failed;
    // Turns count from 0, so with ten per match turn 9 is the last.
    const bool last = turn + 1 == TurnsPerMatch;
    const auto body = turnBody(records[static_cast<std::size_t>(turn)], turn, last, seat.opponent);
    if (!seat.client->post(path, body, "randomGame=false"))
        return Turn::Failed;
    return last ? Turn::Ended : Turn::Taken;
}

/// Polls the match list between turns until the match is over; false when it never was.
bool play(Seat& seat, const std::vector<std::string>& records)
{
    // The dealer's request made the match; the other client has to join it.
    if (!seat.deals)
        seat.client->put("/matches/" + seat.matchId + "/players/me");
    Listing last;
    const auto deadline = Clock::now() + PlayDeadline;
    while (Clock::now() < deadline) {
        // Revision 0 means the match has not been listed yet, so the whole list is asked for.
        // After that the known revision is sent, as in "knownRevisions=42%3A7" for match 42 at
        // revision 7, with the colon already encoded because the client appends the query
        // unchanged.
        const auto query = last.matchRevision == 0
            ? ""
            : "knownRevisions=" + seat.matchId + "%3A" + std::to_string(last.matchRevision);
        // A reply that leaves the match out keeps the previous listing, so the status and turn
        // already known still hold.
        if (const auto list = seat.client->get("/matches/solitaire", query))
            last = listingOf(*list, seat.matchId, seat.client->userId()).value_or(last);
        if (last.status == Done)
            return true;
        if (!last.myTurn) {
            std::this_thread::sleep_for(PollPause);
            continue;
        }
        const auto turn = takeTurn(seat, records);
        if (turn == Turn::Ended)
            return true;
        // The next poll shows a turn taken at once; a failed one is tried again after a pause.
        if (turn == Turn::Failed)
            std::this_thread::sleep_for(PollPause);
    }
    return false;
}

} // namespace

void measureMatchPlay()
{
    const auto records = turnRecords(TurnsPerMatch);
    LocalServer server;
    std::vector<Seat> seats(Clients);
    const auto start = Clock::now();
    // Even seats deal and odd ones are invited, which the pairing below relies on.
    int thrown = inParallel(Clients, [&](int index) {
        auto& seat = seats[static_cast<std::size_t>(index)];
        seat.client = std::make_unique<GameClient>(server.port());
        seat.client->signIn("player " + std::to_string(index), Passphrase);
        seat.deals = index % 2 == 0;
    });
    // Pair 3 joins seats 6 and 7. Both user ids are known by now because the sign-in stage has
    // been joined.
    thrown += inParallel(Clients / 2, [&](int pair) {
        auto& dealer = seats[static_cast<std::size_t>(2 * pair)];
        auto& invitee = seats[static_cast<std::size_t>(2 * pair + 1)];
        dealer.opponent = invitee.client->userId();
        invitee.opponent = dealer.client->userId();
        const auto id = dealer.client->put("/matches/solitaire", "invitedplayer=" + dealer.opponent);
        dealer.matchId = invitee.matchId = id.value_or("");
    });
    std::atomic<int> unfinished = 0;
    // A client that throws is counted in thrown, and one that runs out of time in unfinished.
    thrown += inParallel(Clients, [&](int index) {
        if (!play(seats[static_cast<std::size_t>(index)], records))
            ++unfinished;
    });
    // The clock started before the sign-ins, so this time covers all three stages but not the
    // server's start.
    const double seconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / MsPerSecond;
    int made = 0;
    // Exceptions count as failures beside failed requests, so either one breaks the "= 0" floor.
    int failed = thrown;
    double longestMs = 0;
    for (const auto& seat : seats) {
        made += seat.client->made();
        failed += seat.client->failed();
        longestMs = std::max(longestMs, seat.client->longestMs());
    }
    figures().push_back({"requests, 200 clients play 100 matches", static_cast<double>(made), "", true});
    figures().push_back({"requests failed", static_cast<double>(failed), "= 0", failed == 0});
    figures().push_back({"clients whose match never ended", static_cast<double>(unfinished), "= 0", unfinished == 0});
    figures().push_back({"s, 200 clients play 100 matches", seconds, "", true});
    figures().push_back({"ms, slowest request among them", longestMs, "", true});
}

} // namespace quor::bench
