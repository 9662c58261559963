/*
 * Runs a real game server over HTTP and checks what it queues for a player's device and what a
 * poll hands back. The tests sign players in, register devices under their accounts, open a match
 * and then upload moves or send chat. poll() turns the reply into a list of payloads, each itself
 * a JSON text, and deviceRead() picks members out of them. A poll takes what it returns off the
 * queue, so the order of polls matters: each one sees only what was pushed since the last.
 */
#include "ServerFixture.h"

#include "server/PushRelay.h"

#include <fmt/core.h>

#include <set>

namespace quor::server::test {
namespace {

// As the device reads a member: from the first `"name":"` to the next double quote.
std::string deviceRead(const std::string& payload, const std::string& name)
{
    // In {"kind":"turn"} the key for kind is 8 characters long and found at 1, so the value starts
    // at 9 and ends before the quote at 13: turn. Nothing is unescaped, so an escaped quote inside
    // a value would cut it short.
    const auto key = "\"" + name + "\":\"";
    const auto at = payload.find(key);
    // A missing member and an empty one both read as an empty string.
    if (at == std::string::npos)
        return "";
    const auto start = at + key.size();
    return payload.substr(start, payload.find('"', start) - start);
}

class PushRelayTest : public ServerFixture {
protected:
    // Sends a POST that the override header marks as a PUT. The body stays empty; all arguments
    // travel in the path and the query.
    httplib::Result put(const Player& who, const std::string& path, const std::string& query = "")
    {
        return client().Post(
            withLogin(path, who.token, query), {{"X-HTTP-Method-Override", "PUT"}}, "", "text/plain;charset=UTF-8");
    }

    // Registers the device as the game does, under the Android prefix.
    void registerDevice(const Player& who, const std::string& device)
    {
        const auto reply = put(who, "/me/solitaire/devices/GG_" + device);
        // A fatal assertion leaves only this helper, so the calling test still goes on to its next
        // line.
        ASSERT_EQ(reply->status, 200) << reply->body;
    }

    httplib::Result pollReply(const std::string& body) { return client().Post("/push/poll", body, "application/json"); }

    std::vector<std::string> poll(const std::string& device)
    {
        const auto reply = pollReply(nlohmann::json{{"device", device}}.dump());
        EXPECT_EQ(reply->status, 200) << reply->body;
        const auto record = nlohmann::json::parse(reply->body, nullptr, false);
        std::vector<std::string> payloads;
        // A reply without a pushes member counts as an empty queue.
        for (const auto& item : record.value("pushes", nlohmann::json::array()))
            payloads.push_back(item.get<std::string>());
        return payloads;
    }

    // ada invites bob, bob joins: ada plays first.
    std::string match(const Player& ada, const Player& bob)
    {
        // The body of the reply is the bare match id, which goes straight into later paths.
        const auto id = put(ada, "/matches/solitaire", "invitedplayer=" + bob.id)->body;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_EQ(put(bob, "/matches/" + id + "/players/me")->status, 200);
        return id;
    }

    httplib::Result upload(
        const Player& who, const std::string& id, const std::string& status, const std::string& next, int move = 1)
    {
        // The move number fills both the blob and the score, so two calls with equal arguments
        // send identical bodies, which is how a retry is played out.
        const nlohmann::json body{{"datablob", {{"move", move}}}, {"player_state", {{"score", move}}},
            {"status", status}, {"nextturnplayers", next}};
        return client().Post(
            withLogin("/matches/" + id, who.token, "randomGame=false"), body.dump(), "text/plain;charset=UTF-8");
    }

    // The text becomes one path segment, so callers pass it already percent-encoded.
    httplib::Result say(const Player& who, const std::string& id, const std::string& encoded)
    {
        return put(who, "/matches/" + id + "/conversation/" + encoded, "randomGame=false");
    }

    const std::string _adaDevice = "ada-device-0123456789";
    const std::string _bobDevice = "bob-device-0123456789";
};

TEST_F(PushRelayTest, HandOverChatAndGameEndEachReachOnlyTheOtherPlayerOnce)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    registerDevice(ada, _adaDevice);
    registerDevice(bob, _bobDevice);
    const auto id = match(ada, bob);
    // Drops the three characters of "FB_", since a push names its sender by digits alone: "FB_12"
    // becomes "12".
    const auto digits = [](const Player& who) { return who.id.substr(3); };

    ASSERT_EQ(upload(ada, id, "inProgress", bob.id)->status, 200);
    // Kept on disk: a restart between the push and the poll loses nothing.
    restart();
    auto pushes = poll(_bobDevice);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(deviceRead(pushes[0], "kind"), "turn");
    EXPECT_EQ(deviceRead(pushes[0], "from"), digits(ada));
    EXPECT_EQ(deviceRead(pushes[0], "matchID"), id);
    EXPECT_EQ(deviceRead(pushes[0], "msg"), "ada has played. Your turn!");
    EXPECT_TRUE(poll(_bobDevice).empty()) << "delivered twice";
    EXPECT_TRUE(poll(_adaDevice).empty()) << "the mover heard of its own turn";

    ASSERT_EQ(say(bob, id, "hello%20there")->status, 200);
    pushes = poll(_adaDevice);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(deviceRead(pushes[0], "kind"), "chat");
    EXPECT_EQ(deviceRead(pushes[0], "from"), digits(bob));
    EXPECT_EQ(deviceRead(pushes[0], "msg"), "bob: hello there");
    EXPECT_TRUE(poll(_bobDevice).empty());

    // bob ends the game and names ada as next in the same upload, so it could count as both an end
    // and a hand-over.
    ASSERT_EQ(upload(bob, id, "player2Complete", ada.id, 2)->status, 200);
    pushes = poll(_adaDevice);
    ASSERT_EQ(pushes.size(), 1u) << "a game's end is one push, not also a hand-over";
    EXPECT_EQ(deviceRead(pushes[0], "kind"), "end");
    EXPECT_EQ(deviceRead(pushes[0], "matchID"), id);
    EXPECT_TRUE(poll(_bobDevice).empty());
}

TEST_F(PushRelayTest, UploadsThatHandNothingOverPushNothing)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    registerDevice(bob, _bobDevice);
    const auto id = match(ada, bob);

    // ada names herself as next both times, with a new move number, so these are two real moves
    // and not a retry.
    ASSERT_EQ(upload(ada, id, "inProgress", ada.id, 1)->status, 200);
    ASSERT_EQ(upload(ada, id, "inProgress", ada.id, 2)->status, 200);
    EXPECT_TRUE(poll(_bobDevice).empty()) << "ada kept the turn";

    // Both uploads are identical. Only the first moves the turn from ada to bob, so one push is
    // expected.
    ASSERT_EQ(upload(ada, id, "inProgress", bob.id, 3)->status, 200);
    ASSERT_EQ(upload(ada, id, "inProgress", bob.id, 3)->status, 200);
    EXPECT_EQ(poll(_bobDevice).size(), 1u) << "a retried upload pushed again";

    // eve has a registered device but no seat in the match, so her empty poll cannot be put down
    // to a missing registration.
    const auto outsider = player("eve");
    registerDevice(outsider, "eve-device-0123456789");
    EXPECT_EQ(say(outsider, id, "hi")->status, 403);
    EXPECT_TRUE(poll("eve-device-0123456789").empty());
}

TEST_F(PushRelayTest, NoTwoPayloadsAreEqualAndNoneHoldsAQuote)
{
    const auto ada = signIn(R"(a"d\a)", "pass");
    // Built by hand from the sign-in reply; the account number stays 0 because nothing in this
    // test reads it.
    const Player quoted{"FB_" + ada.value("id", ""), ada.value("accessToken", ""), 0};
    const auto bob = player("bob");
    registerDevice(bob, _bobDevice);
    const auto id = match(quoted, bob);

    for (int line = 0; line < 3; ++line)
        ASSERT_EQ(say(quoted, id, "say%20%22same%22%5C")->status, 200);
    const auto pushes = poll(_bobDevice);
    ASSERT_EQ(pushes.size(), 3u);
    // The set drops duplicates, so equal sizes mean that all three payloads differ.
    EXPECT_EQ(std::set(pushes.begin(), pushes.end()).size(), pushes.size());
    for (const auto& payload : pushes) {
        // The ordered type keeps members as they came, so dump() can give back the same bytes. The
        // plain json type sorts its keys and could differ for that reason alone.
        const auto record = nlohmann::ordered_json::parse(payload, nullptr, false);
        ASSERT_TRUE(record.is_object()) << payload;
        EXPECT_EQ(payload, record.dump()) << "not compact";
        for (const auto* member : {"msg", "from", "matchID", "id"}) {
            // The fallback "?" differs from the empty string deviceRead() gives, so a member
            // missing from the payload fails here instead of matching.
            EXPECT_EQ(deviceRead(payload, member), record.value(member, "?")) << payload;
            EXPECT_EQ(record.value(member, "").find('"'), std::string::npos) << payload;
        }
        // Double quotes turn into single ones and backslashes into slashes, in the player's name
        // as well as in the text.
        EXPECT_EQ(record.value("msg", ""), "a'd/a: say 'same'/");
    }
}

TEST_F(PushRelayTest, AQueueIsBoundedAndHandedOverInPollsOfBoundedSize)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    registerDevice(bob, _bobDevice);
    const auto id = match(ada, bob);
    const auto extra = 5;
    for (int line = 0; line < PushRelay::MaxPendingPerDevice + extra; ++line)
        ASSERT_EQ(say(ada, id, fmt::format("line{}", line))->status, 200);

    std::vector<std::string> delivered;
    // Polls until a batch comes back empty, joining the batches in the order of delivery.
    for (auto batch = poll(_bobDevice); !batch.empty(); batch = poll(_bobDevice)) {
        EXPECT_LE(batch.size(), static_cast<std::size_t>(PushRelay::MaxPerPoll));
        delivered.insert(delivered.end(), batch.begin(), batch.end());
    }
    ASSERT_EQ(delivered.size(), static_cast<std::size_t>(PushRelay::MaxPendingPerDevice));
    // With 5 lines too many, line0 to line4 are dropped, so line5 leads and the last line sent
    // closes the list.
    EXPECT_EQ(deviceRead(delivered.front(), "msg"), fmt::format("ada: line{}", extra)) << "the oldest go first";
    EXPECT_EQ(
        deviceRead(delivered.back(), "msg"), fmt::format("ada: line{}", PushRelay::MaxPendingPerDevice + extra - 1));
}

TEST_F(PushRelayTest, ABadPollIsRefusedAndAnUnknownDeviceHearsNothing)
{
    // In turn: no body, not an object, a device that is not a string, one that is too short and
    // one with spaces.
    for (const auto* body : {"", "[]", R"({"device":7})", R"({"device":"short"})", R"({"device":"two words here ok"})"})
        EXPECT_EQ(pollReply(body)->status, 400) << body;
    // A well-formed id that nobody registered is no error: poll() expects status 200 and gets an
    // empty list.
    EXPECT_TRUE(poll("nobody-registered-this-one").empty());
}

TEST_F(PushRelayTest, TheDeviceIdIsNeverLogged)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    registerDevice(bob, _bobDevice);
    // The id reaches the server in the path on registering and in the body on polling. Both happen
    // before the log is read.
    ASSERT_EQ(upload(ada, match(ada, bob), "inProgress", bob.id)->status, 200);
    ASSERT_EQ(poll(_bobDevice).size(), 1u);
    for (const auto& line : logLines())
        EXPECT_EQ(line.find(_bobDevice), std::string::npos) << line;
}

} // namespace
} // namespace quor::server::test
