/*
 * Plays one long journey of two players against a server: sign-in, friends, pictures, scores, a
 * gift request, a push, a restart and a final search of the written files. The fixture starts the
 * server and launches peers, whose profile folders outlive them, so that a relaunched player finds
 * the stored session. The test drives the peers through asked, which turns a failed reply into an
 * assertion message. Later steps rest on earlier ones, above all on Ann signing in before Bob, so
 * the order of the commands matters.
 */
#include "PeerProcess.h"
#include "ServerProcess.h"
#include "server/Pictures.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace quor::e2e {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

constexpr auto StartWait = 20s;
// Longer than the 5 and 10 seconds a peer allows for a panel and for a reply, so that a peer's own
// description of a failure arrives before this side gives up.
constexpr auto CommandWait = 40s;
constexpr auto ExitWait = 10s;
// The two scores differ from each other and from 0, the default used when a score is missing from
// a reply, so a swapped or absent score fails the test.
constexpr int AnnScore = 1200;
constexpr int BobScore = 3400;
// This lies outside the test's folder: TearDown does not remove it, and the final scan has to be
// given it as a second path.
constexpr const char* ShotsFolder = "/tmp/shots/showit";

/// Two players' phones, each a process of its own with a profile folder of its own, and the real
/// server program, all on loopback. Everything the processes write stays under one folder.
class TwoPlayersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("e2e-social-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process number may have left, since a stored
        // session in a profile would change the outcome.
        std::filesystem::remove_all(folder);
        for (const auto* sub : {"server", "logs", "xdg", "ann", "bob"})
            std::filesystem::create_directories(folder / sub);
        // Nothing of the peers' may land in the real home folder, and their windows need no display.
        ::setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Child processes inherit the environment as it is when they start, so the variables above
        // have to be set before the server and the peers.
        server = std::make_unique<server::test::ServerProcess>(folder / "server", folder / "logs" / "server.log");
        // A fatal failure here makes the test body be skipped, while TearDown still runs.
        ASSERT_GT(server->port(), 0) << server->log();
        url = "http://127.0.0.1:" + std::to_string(server->port());
    }
    void TearDown() override
    {
        // The peers go first, so that none is still talking to a server that has stopped.
        peers.clear();
        server.reset();
        // After a failure the folder stays, with the logs and transcripts in it.
        if (!HasFailure())
            std::filesystem::remove_all(folder);
    }

    /// Starts the named player's phone on its profile; null, with a failure, when it does not come up.
    PeerProcess* launch(const std::string& name)
    {
        // The number gives each start its own files, for example ann-1.log and then ann-2.log
        // after a restart. Starts that fail are counted too.
        const auto launchNumber = std::to_string(++launches[name]);
        auto peer = std::make_unique<PeerProcess>(QUOR_PEER_PROGRAM,
            std::vector<std::string>{"--name=" + name, "--profile=" + (folder / lowered(name)).string(),
                "--server=" + url, std::string("--shots=") + ShotsFolder},
            folder / "logs" / (lowered(name) + "-" + launchNumber + ".log"),
            folder / "logs" / (lowered(name) + "-" + launchNumber + ".out"));
        const auto greeting = peer->answer(StartWait);
        // A greeting without a usable answer destroys the local peer on return, which kills its
        // process; peers only ever receives one that has greeted.
        if (!greeting.value("ok", false)) {
            ADD_FAILURE() << name << " did not start: " << greeting.dump();
            return nullptr;
        }
        peers[name] = std::move(peer);
        return peers[name].get();
    }

    /// Lets the player's phone quit, as the player closing the game does.
    void close(const std::string& name)
    {
        // quit has already reaped the process, so erasing the entry afterwards has nothing left to
        // kill.
        EXPECT_EQ(peers.at(name)->quit(ExitWait), 0) << name << " did not quit cleanly";
        peers.erase(name);
    }

    static std::string lowered(std::string name)
    {
        // The cast to unsigned char matters because std::tolower is undefined for negative values
        // other than EOF, and a plain char may be negative.
        for (auto& letter : name)
            letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        return name;
    }

    std::filesystem::path folder;
    std::unique_ptr<server::test::ServerProcess> server;
    std::string url;
    std::map<std::string, std::unique_ptr<PeerProcess>> peers;
    std::map<std::string, int> launches;
};

/// Runs the command; the answer goes into reply, and a failed one reads as the assertion's message.
::testing::AssertionResult asked(PeerProcess* peer, const std::string& command, Json& reply)
{
    // Accepting null lets a launch be passed straight in: a peer that did not start becomes a
    // failed assertion and not a crash.
    if (!peer)
        return ::testing::AssertionFailure() << "no peer for " << command;
    reply = peer->ask(command, CommandWait);
    if (reply.value("ok", false))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << reply.dump();
}

/// The friend of that id in a friend list, or null.
Json friendOf(const Json& list, const std::string& id)
{
    for (const auto& person : list.at("friends"))
        if (person.at("id") == id)
            return person;
    // The null pointer converts to a JSON null, which callers test with is_null before they read
    // any field.
    return nullptr;
}

/// The picture type an address asks for.
std::string pictureType(const std::string& address)
{
    const std::string key = "type=";
    const auto at = address.find(key);
    // For "p?type=large&x=1" the key is at 2 and the ampersand at 12, so 12 - 2 - 5 = 5
    // characters, "large", are taken. Without a following ampersand the count becomes huge and
    // substr stops at the end of the address.
    return at == std::string::npos ? std::string()
                                   : address.substr(at + key.size(), address.find('&', at) - at - key.size());
}

TEST_F(TwoPlayersTest, TwoPhonesSignInBefriendSendARequestGetAPushAndStaySignedInWithNoTokenInTheClear)
{
    Json ann;
    Json bob;
    // Ann has to sign in before Bob: the check that Bob sees her as having the game installed, and
    // the leeway in how the request dialog names him, both depend on it.
    ASSERT_TRUE(asked(launch("Ann"), "signin ann's long passphrase", ann));
    ASSERT_TRUE(asked(launch("Bob"), "signin bob's long passphrase", bob));
    for (const auto& [who, name] : {std::pair{&ann, "Ann"}, std::pair{&bob, "Bob"}}) {
        EXPECT_TRUE(who->at("panelShown")) << name << " typed into the device's sign-in panel";
        EXPECT_EQ(who->at("name"), name);
        EXPECT_EQ(who->at("network"), "FB");
        EXPECT_TRUE(who->at("connected"));
        EXPECT_FALSE(who->at("id").get<std::string>().empty());
    }
    const auto annId = ann.at("id").get<std::string>();
    const auto bobId = bob.at("id").get<std::string>();
    EXPECT_NE(annId, bobId);
    // Digests stand in for the tokens, because the answers land in transcript files that are
    // searched for the tokens at the end.
    EXPECT_NE(ann.at("digest"), bob.at("digest"));

    Json list;
    ASSERT_TRUE(asked(peers["Ann"].get(), "friends", list));
    const auto annSeesBob = friendOf(list, bobId);
    ASSERT_FALSE(annSeesBob.is_null()) << list.dump();
    EXPECT_EQ(annSeesBob.at("name"), "Bob");
    EXPECT_TRUE(annSeesBob.at("hasPicture"));
    ASSERT_TRUE(asked(peers["Bob"].get(), "friends", list));
    ASSERT_FALSE(friendOf(list, annId).is_null()) << list.dump();
    EXPECT_EQ(friendOf(list, annId).at("name"), "Ann");
    EXPECT_TRUE(friendOf(list, annId).at("installed")) << "Ann played before Bob signed in";

    for (const auto& [peer, other] : {std::pair{"Ann", bobId}, std::pair{"Bob", annId}}) {
        Json picture;
        ASSERT_TRUE(asked(peers[peer].get(), "picture " + other, picture));
        EXPECT_TRUE(picture.at("png")) << picture.dump();
        // The expected size follows from the type in the picture's own address, so the check holds
        // whichever size the phone asks for.
        const auto size = server::Pictures::sizeNamed(pictureType(picture.at("url")));
        ASSERT_TRUE(size) << picture.dump();
        EXPECT_EQ(picture.at("width"), server::Pictures::pixelsOf(*size));
        EXPECT_EQ(picture.at("height"), server::Pictures::pixelsOf(*size));
    }

    Json reply;
    ASSERT_TRUE(asked(peers["Ann"].get(), "score " + std::to_string(AnnScore), reply));
    ASSERT_TRUE(asked(peers["Bob"].get(), "score " + std::to_string(BobScore), reply));
    ASSERT_TRUE(asked(peers["Ann"].get(), "scores", reply));
    EXPECT_EQ(reply.at("scores").value(bobId, 0), BobScore) << reply.dump();
    ASSERT_TRUE(asked(peers["Bob"].get(), "scores", reply));
    EXPECT_EQ(reply.at("scores").value(annId, 0), AnnScore) << reply.dump();

    // The peer splits the command at blanks: the word after the friend's id is the data, so it
    // cannot contain a blank, and the rest is the message.
    ASSERT_TRUE(asked(peers["Ann"].get(), "request " + bobId + " gift:5 A gift of coins", reply));
    // Ann's device learnt its friends when she signed in, before Bob had an account: the dialog
    // may name him by his id only.
    ASSERT_EQ(reply.at("lines").size(), 2U) << reply.dump();
    EXPECT_EQ(reply.at("lines").at(0), "To:");
    EXPECT_TRUE(reply.at("lines").at(1) == "Bob" || reply.at("lines").at(1) == bobId) << reply.dump();
    Json inbox;
    ASSERT_TRUE(asked(peers["Bob"].get(), "requests", inbox));
    ASSERT_EQ(inbox.at("requests").size(), 1U) << inbox.dump();
    const auto request = inbox.at("requests").at(0);
    EXPECT_EQ(request.value("message", ""), "A gift of coins");
    EXPECT_EQ(request.value("data", ""), "gift:5");
    EXPECT_EQ(request.at("from").value("id", ""), annId) << request.dump();
    ASSERT_TRUE(asked(peers["Bob"].get(), "delete " + request.at("id").get<std::string>(), reply));
    ASSERT_TRUE(asked(peers["Bob"].get(), "requests", inbox));
    EXPECT_TRUE(inbox.at("requests").empty()) << inbox.dump();

    // Ann registers for pushes before Bob chats, so that her device is known when his message
    // arrives.
    ASSERT_TRUE(asked(peers["Ann"].get(), "register-push", reply));
    Json match;
    ASSERT_TRUE(asked(peers["Ann"].get(), "match " + bobId, match));
    const auto matchId = match.at("match").get<std::string>();
    ASSERT_TRUE(asked(peers["Bob"].get(), "join " + matchId, reply));
    ASSERT_TRUE(asked(peers["Bob"].get(), "chat " + matchId + " hello", reply));
    Json pushed;
    ASSERT_TRUE(asked(peers["Ann"].get(), "wait-push", pushed));
    EXPECT_EQ(pushed.at("matches"), Json::array({matchId})) << "one push, handed to the home screen once";
    EXPECT_EQ(pushed.at("entered"), Json::array({matchId}));
    EXPECT_EQ(pushed.at("banners").size(), 1U) << pushed.dump();
    EXPECT_EQ(pushed.at("trayShown"), 0) << "the game was ready: no tray notification";

    // Both phones stop before either restarts, so what "resume" finds must come from the profile
    // folders and not from a running process.
    close("Ann");
    close("Bob");
    for (const auto& [name, first] : {std::pair{"Ann", &ann}, std::pair{"Bob", &bob}}) {
        SCOPED_TRACE(std::string(name) + " after a restart");
        Json again;
        ASSERT_TRUE(asked(launch(name), "resume", again));
        EXPECT_FALSE(again.at("panelShown")) << "nothing was typed";
        EXPECT_EQ(again.at("id"), first->at("id"));
        EXPECT_EQ(again.at("digest"), first->at("digest")) << "the stored session, not a new one";
        ASSERT_TRUE(asked(peers[name].get(), "friends", list));
        ASSERT_EQ(list.at("friends").size(), 1U) << list.dump();
        // first points at the player's own sign-in answer, so the comparison picks the other one.
        EXPECT_EQ(list.at("friends").at(0).at("id"), (first == &ann ? bob : ann).at("id"));
        EXPECT_TRUE(list.at("friends").at(0).at("installed")) << "both play now";
        close(name);
    }

    // Once everyone has stopped, every file any of them wrote is searched, by each player's
    // phone for its own token: the token itself never leaves the phone.
    server->signal(SIGTERM);
    EXPECT_EQ(server->waitForExit(ExitWait), 0) << server->log();
    for (const auto* name : {"Ann", "Bob"}) {
        SCOPED_TRACE(name);
        Json scan;
        ASSERT_TRUE(asked(launch(name), "scan " + folder.string() + " " + ShotsFolder, scan));
        // An empty list of findings proves nothing if no files were read, so the scan must also
        // have covered more than ten.
        EXPECT_GT(scan.at("files").get<int>(), 10) << scan.dump();
        EXPECT_TRUE(scan.at("found").empty()) << scan.dump();
        close(name);
    }
}

} // namespace
} // namespace quor::e2e
