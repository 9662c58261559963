#include "ServerFixture.h"

#include "server/Conversations.h"
#include "server/Database.h"
#include "server/Devices.h"

#include <fmt/core.h>

#include <cctype>

namespace quor::server::test {
namespace {

// As the game encodes a chat line: every UTF-8 byte but letters, digits and -_.!~*'() escaped.
std::string encode(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::string_view("-_.!~*'()").find(c) != std::string_view::npos)
            out += c;
        else
            out += fmt::format("%{:02X}", byte);
    }
    return out;
}

class ChatTest : public ServerFixture {
protected:
    httplib::Result put(
        const Player& who, const std::string& path, const std::string& query = "", const std::string& body = "")
    {
        return client().Post(
            withLogin(path, who.token, query), {{"X-HTTP-Method-Override", "PUT"}}, body, "text/plain;charset=UTF-8");
    }

    httplib::Result say(const Player& who, const std::string& id, const std::string& encoded)
    {
        return put(who, "/matches/" + id + "/conversation/" + encoded, "randomGame=false");
    }

    httplib::Result read(const Player& who, const std::string& id, const std::string& start = "0")
    {
        return client().Get(withLogin("/matches/" + id + "/conversation", who.token, "startindex=" + start));
    }

    nlohmann::json chat(const Player& who, const std::string& id, const std::string& start = "0")
    {
        const auto reply = read(who, id, start);
        EXPECT_EQ(reply->status, 200) << reply->body;
        return nlohmann::json::parse(reply->body, nullptr, false);
    }

    nlohmann::json record(const Player& who, const std::string& id)
    {
        const auto reply = client().Get(withLogin("/matches/solitaire", who.token));
        for (const auto& match : nlohmann::json::parse(reply->body, nullptr, false))
            if (match.value("id", "") == id)
                return match;
        return {};
    }

    // ada's match with bob invited, not yet joined.
    std::string match(const Player& ada, const Player& bob)
    {
        const auto reply = put(ada, "/matches/solitaire", "invitedplayer=" + bob.id);
        EXPECT_EQ(reply->status, 200) << reply->body;
        return reply->body;
    }
};

TEST_F(ChatTest, LinesKeepTheirOrderAndTheCallerAsSenderWithStrictlyRisingStamps)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    const auto id = match(ada, bob);

    // The clock stands still, then steps back: the stamps rise all the same.
    EXPECT_EQ(say(ada, id, "one")->status, 200);
    EXPECT_EQ(say(bob, id, "two")->status, 200);
    _nowMs -= 60'000;
    EXPECT_EQ(put(bob, "/matches/" + id + "/conversation/three", "randomGame=true", R"({"sender":")" + ada.id + "\"}")
                  ->status,
        200);
    _nowMs += 120'000;
    EXPECT_EQ(say(ada, id, "four")->status, 200);

    const auto all = chat(bob, id);
    EXPECT_EQ(all["conversationMessageCount"], 4);
    const std::vector<std::pair<std::string, std::string>> expected
        = {{ada.id, "one"}, {bob.id, "two"}, {bob.id, "three"}, {ada.id, "four"}};
    ASSERT_EQ(all["conversation"].size(), expected.size());
    std::int64_t previous = 0;
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const auto& line = all["conversation"][index];
        EXPECT_EQ(line["sender"], expected[index].first) << index << ": the caller, whatever the body says";
        EXPECT_EQ(line["message"], expected[index].second) << index;
        ASSERT_TRUE(line["timestamp"].is_string()) << "a number text";
        const auto stamp = std::stoll(line["timestamp"].get<std::string>());
        EXPECT_GT(stamp, previous) << index;
        previous = stamp;
    }
    EXPECT_EQ(all["conversation"][0]["timestamp"], std::to_string(StartMs));
    EXPECT_EQ(all["conversation"][3]["timestamp"], std::to_string(StartMs + 60'000));

    const auto tail = chat(ada, id, "2");
    EXPECT_EQ(tail["conversationMessageCount"], 4) << "the total, not the tail's length";
    ASSERT_EQ(tail["conversation"].size(), 2U);
    EXPECT_EQ(tail["conversation"][0], all["conversation"][2]);
    EXPECT_TRUE(chat(ada, id, "9")["conversation"].empty());
    EXPECT_EQ(client().Get(withLogin("/matches/" + id + "/conversation", ada.token))->status, 200)
        << "no startindex reads it all";
    for (const auto* bad : {"-1", "x", "1e3"})
        EXPECT_EQ(read(ada, id, bad)->status, 400) << bad;

    restart();
    EXPECT_EQ(chat(ada, id), all) << "kept on disk";
    EXPECT_EQ(say(ada, id, "five")->status, 200);
    EXPECT_GT(std::stoll(chat(ada, id, "4")["conversation"][0]["timestamp"].get<std::string>()), previous);
}

TEST_F(ChatTest, AnyTextArrivesAsItStandsAndBadTextIsRefused)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    const auto id = match(ada, bob);
    const std::vector<std::string> texts = {"a/b/../c", "why? because", "100% & more", "x=1&y=2#z", "+ plus +",
        "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x82\xA1", ".", "..", "...", "%2F stays text", "tab\there"};
    for (const auto& text : texts)
        EXPECT_EQ(say(ada, id, encode(text))->status, 200) << text;
    // The dots also arrive unencoded, as the game sends them.
    EXPECT_EQ(say(ada, id, "..")->status, 200);
    const auto lines = chat(ada, id)["conversation"];
    ASSERT_EQ(lines.size(), texts.size() + 1);
    for (std::size_t index = 0; index < texts.size(); ++index)
        EXPECT_EQ(lines[index]["message"], texts[index]) << index;
    EXPECT_EQ(lines[texts.size()]["message"], "..");

    const std::vector<std::string> refused = {"%FF", "%C0%AF", "%ED%A0%80", "%F4%90%80%80", "a%E2%9C",
        encode(std::string(Conversations::MaxMessageBytes + 1, 'a')), "%G1"};
    for (const auto& bad : refused)
        EXPECT_EQ(say(ada, id, bad)->status, 400) << bad;
    EXPECT_EQ(say(ada, id, encode(std::string(Conversations::MaxMessageBytes, 'a')))->status, 200) << "at the limit";
    EXPECT_EQ(chat(ada, id)["conversationMessageCount"], texts.size() + 2) << "a refused line is not stored";
}

TEST_F(ChatTest, OnlyPlayersAndTheInviteeReachTheChatAndEachLineRaisesTheMatchRevision)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    const auto eve = player("eve");
    const auto id = match(ada, bob);

    EXPECT_EQ(say(eve, id, "hi")->status, 403);
    EXPECT_EQ(read(eve, id)->status, 403);
    for (const auto* missing : {"999", "abc", "-1"}) {
        EXPECT_EQ(say(ada, missing, "hi")->status, 404) << missing;
        EXPECT_EQ(read(ada, missing)->status, 404) << missing;
    }
    EXPECT_EQ(client().Get("/matches/" + id + "/conversation?startindex=0")->status, 401);
    EXPECT_EQ(record(ada, id)["matchRevisionId"], 1) << "refused lines change nothing";

    // The invitee talks before joining.
    EXPECT_EQ(say(bob, id, "hello")->status, 200);
    EXPECT_EQ(say(ada, id, "welcome")->status, 200);
    const auto listed = record(bob, id);
    EXPECT_EQ(listed["matchRevisionId"], 3);
    EXPECT_EQ(listed["blobRevisionId"], 0) << "chat leaves the record alone";
    EXPECT_EQ(listed["conversationMessageCount"], 2);
    EXPECT_EQ(chat(bob, id)["conversation"].size(), 2U);
}

TEST_F(ChatTest, AnEmptyLineIsRefusedBeforeAnyMatchIsLookedUp)
{
    Database db(_folder / "own.sqlite");
    Conversations conversations(db, [] { return StartMs; });
    EXPECT_EQ(conversations.post(1, "1", "").status, 400);
    EXPECT_EQ(conversations.post(1, "1", "hi").status, 404);
}

TEST_F(ChatTest, DevicesAndTheBadgeCountAreKeptPerAccount)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    EXPECT_EQ(put(ada, "/me/solitaire/devices/GG_abc:123-x")->status, 200);
    EXPECT_EQ(put(ada, "/me/solitaire/devices/AA_" + std::string(64, 'f'))->status, 200);
    EXPECT_EQ(put(ada, "/me/solitaire/devices/GG_abc:123-x")->status, 200) << "again: refreshed, not doubled";
    EXPECT_EQ(put(bob, "/me/solitaire/devices/AA_bob")->status, 200);
    for (int index = 0; index < Devices::MaxDevicesPerAccount + 2; ++index)
        EXPECT_EQ(put(bob, fmt::format("/me/solitaire/devices/AA_{}", index))->status, 200);
    EXPECT_EQ(put(ada, "/me/solitaire/badgecount/3")->status, 200);
    EXPECT_EQ(put(ada, "/me/solitaire/badgecount/0")->status, 200);
    for (const auto* bad : {"-1", "abc", "1.5", "99999999999"})
        EXPECT_EQ(put(ada, std::string("/me/solitaire/badgecount/") + bad)->status, 400) << bad;
    for (const auto* bad : {"GG_a%20b", "GG_%C3%A9", "GG_a%0A"})
        EXPECT_EQ(put(ada, std::string("/me/solitaire/devices/") + bad)->status, 400) << bad;
    EXPECT_EQ(
        client().Post("/me/solitaire/badgecount/1", {{"X-HTTP-Method-Override", "PUT"}}, "", "text/plain")->status,
        401);

    _server.reset();
    Database db(_data / GameServer::DatabaseFile);
    Devices devices(db, [] { return StartMs; });
    EXPECT_EQ(devices.devicesOf(ada.account), (std::vector<std::string>{"GG_abc:123-x", "AA_" + std::string(64, 'f')}));
    const auto bobs = devices.devicesOf(bob.account);
    ASSERT_EQ(bobs.size(), static_cast<std::size_t>(Devices::MaxDevicesPerAccount)) << "only the newest are kept";
    EXPECT_EQ(bobs.front(), fmt::format("AA_{}", Devices::MaxDevicesPerAccount + 1));
    EXPECT_EQ(devices.badgeCountOf(ada.account), 0);
    EXPECT_EQ(devices.badgeCountOf(bob.account), std::nullopt);
}

} // namespace
} // namespace quor::server::test
