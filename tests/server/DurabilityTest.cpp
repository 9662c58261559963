/*
 * Kills the server while clients are writing to it and checks that whatever it acknowledged is
 * there after a restart. In each round three writer threads save a wallet, play turns in a match
 * and send chat lines, noting acknowledged values in one shared record under its lock. The test
 * waits for a first acknowledgement, lets a random time pass, kills the process, joins the writers
 * and starts a new process on the same data folder. The values sent keep growing across rounds, so
 * a stored value has to be at least the last acknowledged one.
 */
#include "ServerProcess.h"

#include <fmt/core.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>

namespace quor::server::test {
namespace {

using namespace std::chrono_literals;

constexpr int KillRounds = 8;
// Zero lets the kill fall right after the round's first acknowledged write.
constexpr int ShortestRunMs = 0;
constexpr int LongestRunMs = 600;
// This also bounds how long a writer can wait on a killed server, and so how long joining it can
// take.
constexpr auto ClientTimeout = 2s;
constexpr auto RetryPause = 5ms;
// Without a limit, a server that acknowledges nothing would keep the round waiting for ever.
constexpr auto FirstWriteTimeout = 5s;

// The id already carries the FB_ prefix that signIn() puts before it, so it can go into match
// requests as it is.
struct Player {
    std::string id;
    std::string token;
};

/// What the clients were told is stored: a write counts once its 200 reply arrived.
struct Acknowledged {
    // Guards the plain fields below. The two counters are atomic because the test thread reads one
    // of them while the writers are running.
    std::mutex lock;
    // A value of -1 means that nothing was acknowledged yet, and expectKept() then skips the look
    // into the stored content. The same goes for turn.
    std::int64_t coins = -1;
    std::int64_t walletRevision = 0;
    std::int64_t turn = -1;
    std::int64_t blobRevision = 0;
    std::vector<std::int64_t> chatLines;
    std::atomic<int> unexpected{0};
    std::atomic<int> count{0};
};

// The extra part is appended as it stands, so the caller passes it ready for a query, such as
// startindex=0, without a leading ampersand.
std::string login(const std::string& path, const Player& player, const std::string& extra = "")
{
    return path + "?login_network=FB&access_token=" + player.token + (extra.empty() ? "" : "&" + extra);
}

httplib::Client client(int port)
{
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(ClientTimeout);
    client.set_read_timeout(ClientTimeout);
    client.set_write_timeout(ClientTimeout);
    return client;
}

class DurabilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        _folder = std::filesystem::temp_directory_path() / ("quor-server-durability-" + std::to_string(seed()));
        std::filesystem::create_directories(_folder);
    }

    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::unique_ptr<ServerProcess> start(int round)
    {
        // The data folder is the same for every round, which is what carries the writes over,
        // while each round logs to a file of its own. The check below cannot be an ASSERT in a
        // function that returns a value, so callers test the port again.
        auto process = std::make_unique<ServerProcess>(_folder / "data", _folder / fmt::format("stderr-{}.log", round));
        EXPECT_GT(process->port(), 0) << process->log();
        return process;
    }

    static Player signIn(int port, const std::string& name)
    {
        const auto reply = client(port).Post(
            "/accounts/sign-in", nlohmann::json{{"name", name}, {"passphrase", "pass"}}.dump(), "text/plain");
        EXPECT_TRUE(reply && reply->status == 200);
        // Without a reply an empty object is parsed, which gives an empty token and a bare prefix
        // as id instead of a crash.
        const auto record = nlohmann::json::parse(reply ? reply->body : "{}");
        return {"FB_" + record.value("id", ""), record.value("accessToken", "")};
    }

    static httplib::Result put(httplib::Client& http, const std::string& target)
    {
        return http.Post(target, {{"X-HTTP-Method-Override", "PUT"}}, "{}", "text/plain;charset=UTF-8");
    }

    // Calls write over and over until stop, sorting each reply: a 200 is acknowledged, no reply
    // at all is the server being killed, anything else is a fault.
    static std::thread writer(int port, std::atomic<bool>& stop, Acknowledged& acked,
        std::function<httplib::Result(httplib::Client&)> write, std::function<void(const std::string&)> acknowledge)
    {
        // The stop flag and the record are held by reference, as are the variables the callbacks
        // use, so the thread must be joined before any of them goes away.
        return std::thread([port, &stop, &acked, write = std::move(write), acknowledge = std::move(acknowledge)] {
            auto http = client(port);
            while (!stop) {
                const auto reply = write(http);
                // The failed value is not sent again, because the callback raises its counter on
                // each call. If 7 gets no reply, the next attempt sends 8.
                if (!reply) {
                    std::this_thread::sleep_for(RetryPause);
                    continue;
                }
                if (reply->status != 200) {
                    ++acked.unexpected;
                    continue;
                }
                // The lock is taken after the reply has arrived, so the writers' requests overlap
                // freely and just the noting is done in turn.
                std::lock_guard guard(acked.lock);
                acknowledge(reply->body);
                ++acked.count;
            }
        });
    }

    std::filesystem::path _folder;
};

// Every acknowledged write must still be there; a later one in its place counts.
void expectKept(
    int port, const Player& ada, const Player& grace, const Player& alan, const std::string& match, Acknowledged& acked)
{
    std::lock_guard guard(acked.lock);
    auto http = client(port);

    const auto wallet = http.Get(login("/me/solitaire/currency", alan));
    ASSERT_TRUE(wallet && wallet->status == 200);
    const auto walletRecord = nlohmann::json::parse(wallet->body);
    // The kill can fall after a write was stored but before its reply got out. With revision 41
    // acknowledged, finding 42 is therefore fine, and finding 40 is a loss.
    EXPECT_GE(walletRecord.value("currencyRevId", 0), acked.walletRevision);
    // The wallet is JSON held as text inside the JSON reply, so it is parsed a second time below.
    const auto coinsText = walletRecord.value("currency", "");
    if (acked.coins >= 0) {
        ASSERT_FALSE(coinsText.empty());
        EXPECT_GE(nlohmann::json::parse(coinsText).value("coins", -1), acked.coins);
    }

    const auto data = http.Get(login("/matches/" + match + "/data", ada));
    ASSERT_TRUE(data && data->status == 200);
    const auto dataRecord = nlohmann::json::parse(data->body);
    EXPECT_GE(dataRecord.value("blobRevisionId", 0), acked.blobRevision);
    if (acked.turn >= 0) {
        const auto blob = dataRecord.value("dataBlob", "");
        ASSERT_FALSE(blob.empty());
        EXPECT_GE(nlohmann::json::parse(blob).value("turn", -1), acked.turn);
    }

    const auto chat = http.Get(login("/matches/" + match + "/conversation", grace, "startindex=0"));
    ASSERT_TRUE(chat && chat->status == 200);
    std::vector<std::int64_t> stored;
    // The number after the dash is the chat writer's counter, so line-12 is stored as 12.
    for (const auto& line : nlohmann::json::parse(chat->body).value("conversation", nlohmann::json::array()))
        stored.push_back(std::stoll(line.value("message", "line-0").substr(std::string("line-").size())));
    // The binary search below also depends on this order.
    EXPECT_TRUE(std::is_sorted(stored.begin(), stored.end())) << "chat keeps its order";
    // Lines that were sent but not acknowledged may be present or absent, so just the acknowledged
    // ones are looked up.
    for (const auto line : acked.chatLines)
        EXPECT_TRUE(std::binary_search(stored.begin(), stored.end(), line)) << "chat line " << line << " was lost";
}

TEST_F(DurabilityTest, KeepsEveryAcknowledgedWriteThroughKillsAtAnyMoment)
{
    const char* fixed = std::getenv("QUOR_DURABILITY_SEED");
    // A fixed seed repeats the delays before the kills. How the threads interleave still differs
    // from run to run.
    const auto seed = fixed ? static_cast<std::uint32_t>(std::stoul(fixed)) : std::random_device()();
    SCOPED_TRACE(fmt::format("seed {} (set QUOR_DURABILITY_SEED to repeat)", seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> runMs(ShortestRunMs, LongestRunMs);

    // This first process serves the setup and round 1. Accounts and the match are made once, and
    // later rounds find them in the data folder.
    auto server = start(0);
    ASSERT_GT(server->port(), 0);
    const auto ada = signIn(server->port(), "ada");
    const auto grace = signIn(server->port(), "grace");
    const auto alan = signIn(server->port(), "alan");
    auto setup = client(server->port());
    const auto created = put(setup, login("/matches/solitaire", ada, "invitedplayer=" + grace.id));
    ASSERT_TRUE(created && created->status == 200);
    const auto match = created->body;
    // Both players are seated before the rounds begin, since ada uploads the turns and grace
    // writes the chat.
    ASSERT_EQ(put(setup, login("/matches/" + match + "/players/me", grace))->status, 200);

    Acknowledged acked;
    // These counters outlive the rounds so that the values never fall back. Each is used by one
    // writer thread at a time, and the join at the end of a round comes before the next thread
    // starts, so they need no lock.
    std::int64_t coins = 0;
    std::int64_t turn = 0;
    std::int64_t line = 0;
    int before = 0;
    for (int round = 1; round <= KillRounds; ++round) {
        const int port = server->port();
        std::atomic<bool> stop{false};
        std::vector<std::thread> clients;
        clients.push_back(writer(
            port, stop, acked,
            [&](httplib::Client& http) {
                ++coins;
                return http.Post(login("/me/solitaire/currency", alan), nlohmann::json{{"coins", coins}}.dump(),
                    "text/plain;charset=UTF-8");
            },
            [&](const std::string& body) {
                // Sending and noting run one after the other on the same thread, so coins still
                // holds the value this reply answers.
                acked.coins = coins;
                acked.walletRevision = nlohmann::json::parse(body).value("currencyRevId", 0);
            }));
        clients.push_back(writer(
            port, stop, acked,
            [&](httplib::Client& http) {
                ++turn;
                const nlohmann::json body{{"datablob", {{"turn", turn}}}, {"player_state", {{"moves", turn}}},
                    {"status", "inprogress"}, {"nextturnplayers", grace.id}};
                return http.Post(login("/matches/" + match, ada, "randomGame=false"), body.dump(), "text/plain");
            },
            [&](const std::string& body) {
                acked.turn = turn;
                acked.blobRevision = nlohmann::json::parse(body).value("blobRevisionId", 0);
            }));
        clients.push_back(writer(
            port, stop, acked,
            [&](httplib::Client& http) {
                ++line;
                return put(http,
                    login(fmt::format("/matches/{}/conversation/line-{}", match, line), grace, "randomGame=false"));
            },
            [&](const std::string&) { acked.chatLines.push_back(line); }));

        // The moment is counted from the round's first acknowledged write, so that every round has some.
        const auto deadline = std::chrono::steady_clock::now() + FirstWriteTimeout;
        // The count runs on over all rounds, so before holds the total at the end of the previous
        // one.
        while (acked.count == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(RetryPause);
        std::this_thread::sleep_for(std::chrono::milliseconds(runMs(random)));
        // SIGKILL cannot be caught, so the server gets no chance to flush or close anything.
        server->signal(SIGKILL);
        // SIGKILL is signal 9, so the expected exit code is 137.
        EXPECT_EQ(server->waitForExit(5s), 128 + SIGKILL);
        // The flag is set after the kill, so the writers are still sending when the process dies.
        stop = true;
        for (auto& thread : clients)
            thread.join();
        EXPECT_GT(acked.count, before) << "round " << round << " acknowledged nothing";
        before = acked.count;

        // The new process may listen on another port, which is why the port is read again for the
        // check and for each round.
        server = start(round);
        ASSERT_GT(server->port(), 0);
        expectKept(server->port(), ada, grace, alan, match, acked);
        // An ASSERT in expectKept() leaves just that function, so the loop has to look for a
        // failure itself.
        if (HasFailure())
            break;
    }
    EXPECT_EQ(acked.unexpected, 0) << "a write was answered with neither 200 nor silence";
    std::cout << fmt::format("[ durability ] seed {}: {} wallet saves, {} turns, {} chat lines acknowledged\n", seed,
        acked.walletRevision, acked.turn, acked.chatLines.size());
}

} // namespace
} // namespace quor::server::test
