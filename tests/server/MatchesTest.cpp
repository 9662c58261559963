/*
 * Drives the match requests over HTTP as several signed-in players and checks creation, access,
 * turns, pairing and listing. The fixture's helpers add the acting player's token, so a test reads
 * as a series of moves by named players. Two counters tell what a step changed: blobRevisionId
 * rises when a new game record is stored, and matchRevisionId rises with that and with other
 * changes to the match. Later expectations build on the revisions left by earlier steps, so the
 * order of the calls matters.
 */
#include "ServerFixture.h"

#include <map>
#include <set>
#include <thread>

namespace quor::server::test {
namespace {

class MatchesTest : public ServerFixture {
protected:
    // The request travels as a POST with an override header and an empty body, so all it has to
    // say is in the path and the query.
    httplib::Result put(const Player& who, const std::string& path, const std::string& query = "")
    {
        return client().Post(
            withLogin(path, who.token, query), {{"X-HTTP-Method-Override", "PUT"}}, "", "text/plain;charset=UTF-8");
    }

    httplib::Result post(
        const Player& who, const std::string& path, const std::string& body, const std::string& query = "")
    {
        return client().Post(withLogin(path, who.token, query), body, "text/plain;charset=UTF-8");
    }

    httplib::Result get(const Player& who, const std::string& path, const std::string& query = "")
    {
        return client().Get(withLogin(path, who.token, query));
    }

    // Returns the reply's body, which is the bare match id. For a random request that can be the
    // id of another player's open match, in which this player has just been seated.
    std::string create(const Player& who, const std::string& query)
    {
        const auto reply = put(who, "/matches/solitaire", query);
        EXPECT_EQ(reply->status, 200) << reply->body;
        return reply->body;
    }

    // The known matches are given as id:revision pairs joined by commas. Parsing has exceptions
    // turned off, so a bad body gives a discarded value instead of ending the test.
    nlohmann::json list(const Player& who, const std::string& known = "")
    {
        const auto reply = get(who, "/matches/solitaire", known.empty() ? "" : "knownRevisions=" + known);
        EXPECT_EQ(reply->status, 200) << reply->body;
        return nlohmann::json::parse(reply->body, nullptr, false);
    }

    // Searches the player's own list, so the result is null not just for an unknown id but also
    // for a match the list leaves out, such as an older solo one.
    nlohmann::json record(const Player& who, const std::string& id)
    {
        for (const auto& match : list(who))
            if (match.value("id", "") == id)
                return match;
        return {};
    }

    // Both JSON texts are parsed here, so they must be valid. A test that needs a broken record
    // has to build its body by hand.
    static std::string turn(const std::string& blob, const std::string& status, const std::string& next,
        const std::string& state = R"({"score":1})")
    {
        return nlohmann::json{{"datablob", nlohmann::json::parse(blob)}, {"player_state", nlohmann::json::parse(state)},
            {"status", status}, {"nextturnplayers", next}}
            .dump();
    }

    // Sends a full turn, which sets the record, the player's state, the status and the next player
    // in one request.
    httplib::Result upload(const Player& who, const std::string& id, const std::string& body)
    {
        return post(who, "/matches/" + id, body, "randomGame=false");
    }
};

TEST_F(MatchesTest, EveryCreationSeatsOnlyTheCreatorAsNextAtTheFirstRevisions)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    struct Case {
        std::string query;
        std::string mode;
        nlohmann::json invited;
    };
    // An invitation without a mode counts as manual. With the random mode it still names its
    // invitee, while the last two cases invite nobody.
    const std::vector<Case> cases = {
        {"invitedplayer=" + bob.id, "manual", {bob.id}},
        {"invitedplayer=" + bob.id + "&matchmakingmode=random", "random", {bob.id}},
        {"matchmakingmode=random&randomusers=", "random", nlohmann::json::array()},
        {"matchmakingmode=singleplayer", "singleplayer", nlohmann::json::array()},
    };
    for (const auto& c : cases) {
        const auto id = create(ada, c.query);
        EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << "a bare id: " << id;
        const auto match = record(ada, id);
        ASSERT_TRUE(match.is_object()) << c.query << ": listed at once";
        EXPECT_EQ(match["matchmakingmode"], c.mode) << c.query;
        EXPECT_EQ(match["gamename"], "solitaire");
        EXPECT_EQ(match["status"], "notset");
        EXPECT_EQ(match["blobRevisionId"], 0);
        // The match revision starts at 1 because creation counts as the first change, while the
        // record's revision stays 0 until something is uploaded.
        EXPECT_EQ(match["matchRevisionId"], 1);
        EXPECT_EQ(match["players"], nlohmann::json({ada.id}));
        EXPECT_EQ(match["nextturnplayers"], nlohmann::json({ada.id}));
        EXPECT_EQ(match["invitedplayers"], c.invited) << c.query;
        EXPECT_EQ(match["playersProfiles"][ada.id]["prettyName"], "ada");
        const auto data = nlohmann::json::parse(get(ada, "/matches/" + id + "/data")->body);
        EXPECT_EQ(data, (nlohmann::json{{"blobRevisionId", 0}, {"dataBlob", ""}})) << "nobody deals";
    }
    // Two of the four matches name bob. The open random match and the solo one stay hidden from
    // him.
    EXPECT_EQ(list(bob).size(), 2U) << "the invitee sees both invitations, and nothing else";

    // In turn these invite oneself, give an id without its prefix, give no id, invite someone to a
    // solo match, name an unknown mode and ask for nothing.
    const std::vector<std::string> refused = {"invitedplayer=" + ada.id, "invitedplayer=bob",
        "invitedplayer=", "invitedplayer=" + bob.id + "&matchmakingmode=singleplayer", "matchmakingmode=ranked", ""};
    for (const auto& bad : refused)
        EXPECT_EQ(put(ada, "/matches/solitaire", bad)->status, 400) << bad;
    // The id is well formed but belongs to nobody, so the answer is 404 and not 400.
    EXPECT_EQ(put(ada, "/matches/solitaire", "invitedplayer=FB_999")->status, 404);
    EXPECT_EQ(list(ada).size(), 4U) << "a refused creation makes nothing";
}

TEST_F(MatchesTest, OnlyPlayersAndTheInviteeReachAMatch)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    const auto eve = player("eve");
    const auto id = create(ada, "invitedplayer=" + bob.id);
    const auto base = "/matches/" + id;

    // Here eve is signed in but neither seated nor invited, so the match is refused to her with
    // 403. An id that names no match gives 404, and a request without a login gives 401.
    EXPECT_EQ(get(eve, base + "/data")->status, 403);
    EXPECT_EQ(post(eve, base + "/data", "{}")->status, 403);
    EXPECT_EQ(upload(eve, id, turn("{}", "inProgress", ada.id))->status, 403);
    EXPECT_EQ(put(eve, base + "/players/me")->status, 403);
    EXPECT_EQ(put(eve, base + "/nextturnplayers/" + eve.id)->status, 403);
    EXPECT_EQ(post(eve, base + "/me/state", "{}")->status, 403);
    EXPECT_EQ(put(eve, base + "/status/done")->status, 403);
    EXPECT_TRUE(list(eve).empty());
    for (const auto* missing : {"/matches/999/data", "/matches/abc/data", "/matches/-1/data"})
        EXPECT_EQ(get(ada, missing)->status, 404) << missing;
    EXPECT_EQ(client().Get(base + "/data")->status, 401);
    EXPECT_EQ(record(ada, id)["matchRevisionId"], 1) << "refused writes change nothing";

    // The invitee may read and upload before joining: that is how one declines.
    EXPECT_EQ(get(bob, base + "/data")->status, 200);
    // At this point bob is still just invited, and his upload is accepted all the same.
    EXPECT_EQ(upload(bob, id, turn(R"({"declined":true})", "declined", ada.id))->status, 200);
    EXPECT_EQ(record(ada, id)["status"], "declined");
}

TEST_F(MatchesTest, RecordPostsRaiseBothRevisionsAndEverythingElseOnlyTheMatchRevision)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    const auto id = create(ada, "invitedplayer=" + bob.id);
    const auto base = "/matches/" + id;
    // Each call fetches the list again and gives the record's revision first, then the match's. A
    // match that is not found shows up as a pair of -1.
    const auto revisions = [&] {
        const auto match = record(ada, id);
        return std::pair{match.value("blobRevisionId", -1), match.value("matchRevisionId", -1)};
    };

    const std::string deal = R"({"deck":[3,1,2],"moves":[]})";
    // Storing the first record takes the pair from 0 and 1 to 1 and 2.
    const auto first = post(ada, base + "/data", deal);
    EXPECT_EQ(first->body, "1") << "the new blob revision as bare text";
    EXPECT_EQ(revisions(), std::pair(1, 2));
    EXPECT_EQ(post(ada, base + "/data", deal)->body, "1") << "a retried upload answers the same revision";
    EXPECT_EQ(revisions(), std::pair(1, 2));
    EXPECT_EQ(post(ada, base + "/data", "{not json")->status, 400);

    // One upload changes the record, the state, the status and the next player, yet it raises the
    // match revision by just one, from 2 to 3.
    const auto uber = upload(ada, id, turn(R"({"deck":[3,1,2],"moves":[1]})", "inProgress", bob.id));
    EXPECT_EQ(nlohmann::json::parse(uber->body), (nlohmann::json{{"blobRevisionId", 2}}));
    EXPECT_EQ(revisions(), std::pair(2, 3));
    EXPECT_EQ(
        upload(ada, id, turn(R"({"deck":[3,1,2],"moves":[1]})", "inProgress", bob.id))->body, R"({"blobRevisionId":2})")
        << "a retried turn changes nothing";
    EXPECT_EQ(revisions(), std::pair(2, 3));
    // The record comes back as text inside the reply, so the comparison covers the order of its
    // keys too.
    const auto data = nlohmann::json::parse(get(bob, base + "/data")->body);
    EXPECT_EQ(data["dataBlob"], R"({"deck":[3,1,2],"moves":[1]})") << "kept in the order sent";
    // The state is filed under the uploader's id. This one is the default that turn() fills in.
    EXPECT_EQ(record(ada, id)["playersState"][ada.id], nlohmann::json({{"score", 1}}));

    // These are an array, an object without its fields, a record that is broken JSON, an empty
    // status, a next player outside the match and a status with a space in it.
    for (const auto& bad : {std::string("[]"), std::string("{}"),
             nlohmann::json{{"datablob", "{broken"}, {"status", "x"}, {"nextturnplayers", bob.id}}.dump(),
             turn("{}", "", bob.id), turn("{}", "inProgress", "FB_999"), turn("{}", "in progress", bob.id)})
        EXPECT_EQ(upload(ada, id, bad)->status, 400) << bad;

    // Joining raises the match revision from 3 to 4 and leaves the record's at 2.
    EXPECT_EQ(put(bob, base + "/players/me")->status, 200);
    EXPECT_EQ(revisions(), std::pair(2, 4));
    EXPECT_EQ(put(bob, base + "/players/me")->status, 200);
    EXPECT_EQ(revisions(), std::pair(2, 4)) << "joining twice changes nothing";
    EXPECT_EQ(record(ada, id)["players"], nlohmann::json({ada.id, bob.id}));
    // Joining moves bob from the invited list to the players.
    EXPECT_TRUE(record(ada, id)["invitedplayers"].empty());

    EXPECT_EQ(post(bob, base + "/me/state", R"({"seen":true})")->status, 200);
    EXPECT_EQ(revisions(), std::pair(2, 5));
    EXPECT_EQ(put(bob, base + "/nextturnplayers/" + ada.id)->status, 200);
    EXPECT_EQ(revisions(), std::pair(2, 6));
    EXPECT_EQ(record(ada, id)["nextturnplayers"], nlohmann::json({ada.id}));
    // The refused request must not count, so the status change that follows is the one that takes
    // the revision from 6 to 7.
    EXPECT_EQ(put(bob, base + "/nextturnplayers/FB_999")->status, 400);
    // A single word such as paused is accepted as a status, whereas the empty one and the one with
    // a space were refused above.
    EXPECT_EQ(put(bob, base + "/status/paused")->status, 200);
    EXPECT_EQ(revisions(), std::pair(2, 7));
    EXPECT_EQ(record(bob, id)["playersState"][bob.id], nlohmann::json({{"seen", true}}));

    // The token ada got earlier is used again afterwards, so the sign-in has to outlast the
    // restart as well.
    restart();
    EXPECT_EQ(revisions(), std::pair(2, 7)) << "kept across a restart";
}

TEST_F(MatchesTest, ARetryArrivingAfterTheOtherPlayerMovedIsNotStoredAgain)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    const auto id = create(ada, "invitedplayer=" + bob.id);
    ASSERT_EQ(put(bob, "/matches/" + id + "/players/me")->status, 200);
    // The text is kept so that the late retry below is identical to the first upload.
    const auto adasTurn = turn(R"({"moves":[1]})", "inProgress", bob.id);
    ASSERT_EQ(upload(ada, id, adasTurn)->body, R"({"blobRevisionId":1})");
    ASSERT_EQ(upload(bob, id, turn(R"({"moves":[1,2]})", "inProgress", ada.id))->body, R"({"blobRevisionId":2})");

    // The retry is answered with the current revision 2, not the 1 it first got. Storing it would
    // drop the second move and hand the turn back to bob.
    EXPECT_EQ(upload(ada, id, adasTurn)->body, R"({"blobRevisionId":2})");
    EXPECT_EQ(record(ada, id)["nextturnplayers"], nlohmann::json({ada.id}));

    const auto path = "/matches/" + id + "/data";
    // The same sequence is repeated for the plain record upload, which answers with a bare number.
    ASSERT_EQ(post(ada, path, R"({"moves":[1,2,3]})")->body, "3");
    ASSERT_EQ(post(bob, path, R"({"moves":[1,2,3,4]})")->body, "4");
    EXPECT_EQ(post(ada, path, R"({"moves":[1,2,3]})")->body, "4");
    const auto data = nlohmann::json::parse(get(ada, path)->body);
    EXPECT_EQ(data["dataBlob"], R"({"moves":[1,2,3,4]})") << "the newest record stays";
    // Creation gives 1, the join 2 and the four stored uploads 3 to 6. The two retries add
    // nothing.
    EXPECT_EQ(record(ada, id)["matchRevisionId"], 6);
}

TEST_F(MatchesTest, DoneIsFinal)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    const auto id = create(ada, "invitedplayer=" + bob.id);
    const auto base = "/matches/" + id;
    ASSERT_EQ(put(bob, base + "/players/me")->status, 200);
    const auto last = turn(R"({"won":"ada"})", "done", bob.id);
    ASSERT_EQ(upload(ada, id, last)->status, 200);
    // The full record is kept, so the comparisons below also notice a revision that rose without
    // any other change.
    const auto before = record(ada, id);

    // Once the match is done, a change of status, record, turn or next player is answered with
    // 409.
    EXPECT_EQ(put(bob, base + "/status/inProgress")->status, 409);
    EXPECT_EQ(post(bob, base + "/data", R"({"won":"bob"})")->status, 409);
    EXPECT_EQ(upload(bob, id, turn(R"({"won":"bob"})", "inProgress", ada.id))->status, 409);
    EXPECT_EQ(put(bob, base + "/nextturnplayers/" + ada.id)->status, 409);
    EXPECT_EQ(record(ada, id), before);
    // A client that lost the reply to its last turn may send it again, so a retry has to be
    // recognised before the match is refused as finished.
    EXPECT_EQ(upload(ada, id, last)->body, R"({"blobRevisionId":1})") << "the final turn retried is still fine";
    // Setting the status it already has is accepted, and the comparison below shows that it raises
    // no revision.
    EXPECT_EQ(put(ada, base + "/status/done")->status, 200);
    EXPECT_EQ(record(ada, id), before);
}

TEST_F(MatchesTest, TheUnknownNextPlayerIsTheOtherSeat)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    const auto id = create(ada, "matchmakingmode=random&randomusers=");
    // No opponent is seated yet, so the uploader names the next player as unknown.
    ASSERT_EQ(upload(ada, id, turn(R"({"m":1})", "inProgress", "unknown"))->status, 200);
    EXPECT_EQ(record(ada, id)["nextturnplayers"], nlohmann::json({"unknown"})) << "kept while the seat is vacant";

    // Getting back the id of ada's match shows that bob was seated in it and that no new match was
    // made.
    ASSERT_EQ(create(bob, "matchmakingmode=random&randomusers="), id);
    auto paired = record(ada, id);
    EXPECT_EQ(paired["players"], nlohmann::json({ada.id, bob.id}));
    EXPECT_EQ(paired["nextturnplayers"], nlohmann::json({bob.id})) << "the opponent takes it at pairing";
    // Creation gave 1 and the upload 2, so pairing makes it 3.
    EXPECT_EQ(paired["matchRevisionId"], 3) << "pairing raises only the match revision";
    EXPECT_EQ(paired["blobRevisionId"], 1);

    // With both seats taken, unknown is replaced at once by the player who did not upload, here
    // ada.
    ASSERT_EQ(upload(bob, id, turn(R"({"m":2})", "inProgress", "unknown"))->status, 200);
    EXPECT_EQ(record(ada, id)["nextturnplayers"], nlohmann::json({ada.id})) << "and at upload once paired";
}

TEST_F(MatchesTest, ARandomRequestJoinsAnUploadedOpenMatchOfSomeoneElse)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    const auto cy = player("cy");
    const auto dee = player("dee");
    // The skip argument is a comma-separated list of creators whose matches this request must not
    // join.
    const auto random = [&](const Player& who, const std::string& skip = "") {
        return create(who, "matchmakingmode=random&randomusers=" + skip);
    };

    const auto fresh = random(ada);
    EXPECT_NE(random(bob), fresh) << "not before its first record is uploaded";
    EXPECT_NE(random(ada), fresh) << "never one's own";
    // These matches are opened before any record is uploaded, since otherwise one of these
    // requests would be seated in an earlier match.
    const auto done = random(dee);
    const auto passed = random(cy);
    // This match is open but still waits for its creator to move, whereas the one uploaded by cy
    // below has already passed the turn on.
    ASSERT_EQ(upload(ada, fresh, turn("{}", "inProgress", ada.id))->status, 200);
    ASSERT_EQ(upload(dee, done, turn("{}", "done", dee.id))->status, 200);
    ASSERT_EQ(upload(cy, passed, turn("{}", "inProgress", "unknown"))->status, 200);
    // The mode is random, but an invitee is named, so the seat is kept for cy.
    const auto rematch = create(ada, "invitedplayer=" + cy.id + "&matchmakingmode=random");
    ASSERT_EQ(upload(ada, rematch, turn("{}", "inProgress", cy.id))->status, 200);

    // With cy and ada skipped and dee's match finished, nothing is left to join, so bob gets a new
    // match of his own.
    EXPECT_EQ(random(bob, cy.id + "," + ada.id).size(), fresh.size());
    EXPECT_EQ(record(ada, fresh)["players"].size(), 1U) << "a creator named in randomusers is skipped";
    EXPECT_EQ(record(cy, passed)["players"].size(), 1U);
    // The match from cy was opened after ada's but is taken first, because there bob can move
    // right away.
    EXPECT_EQ(random(bob), passed) << "a match already passed comes first";
    EXPECT_EQ(random(bob), fresh);
    // Both joinable matches are used up by now, so this request has to open a new one.
    const auto next = random(bob);
    EXPECT_NE(next, done) << "a finished match is never joined";
    EXPECT_NE(next, rematch) << "an anonymous rematch is never pooled";
    EXPECT_EQ(record(dee, done)["players"].size(), 1U);
    EXPECT_EQ(record(ada, rematch)["players"].size(), 1U);
}

TEST_F(MatchesTest, TwoRandomRequestsAtOnceNeverTakeTheSameSeat)
{
    // Eight requests compete for three seats, so three must join and five must open a match.
    constexpr int OpenMatches = 3;
    constexpr int Requests = 8;
    // The creator is kept with each id because record() finds a match through the list of someone
    // who takes part in it.
    std::map<std::string, Player> open;
    for (int i = 0; i < OpenMatches; ++i) {
        const auto creator = player("creator" + std::to_string(i));
        open[create(creator, "matchmakingmode=random&randomusers=")] = creator;
    }
    // Only once all are open, or a creator would pair with the one before.
    for (const auto& [id, creator] : open)
        ASSERT_EQ(upload(creator, id, turn("{}", "inProgress", "unknown"))->status, 200);
    // The seekers sign in before any thread starts, so the threads compete over the pairing
    // request alone.
    std::vector<Player> seekers;
    for (int i = 0; i < Requests; ++i)
        seekers.push_back(player("seeker" + std::to_string(i)));

    // The vector has its full size before the threads start. Each thread writes just its own
    // element, so no lock is needed.
    std::vector<std::string> got(Requests);
    std::vector<std::thread> threads;
    for (int i = 0; i < Requests; ++i)
        threads.emplace_back([&, i] {
            auto reply = client().Post(withLogin("/matches/solitaire", seekers[static_cast<std::size_t>(i)].token,
                                           "matchmakingmode=random&randomusers="),
                {{"X-HTTP-Method-Override", "PUT"}}, "", "text/plain");
            got[static_cast<std::size_t>(i)] = reply ? reply->body : "failed";
        });
    for (auto& thread : threads)
        thread.join();

    // A multiset counts an id twice if two seekers were given the same match, which a plain set
    // would hide.
    std::multiset<std::string> joined;
    for (const auto& id : got)
        if (open.contains(id))
            joined.insert(id);
    EXPECT_EQ(joined.size(), static_cast<std::size_t>(OpenMatches)) << "every open seat is taken";
    for (const auto& [id, creator] : open) {
        EXPECT_EQ(joined.count(id), 1U) << id;
        EXPECT_EQ(record(creator, id)["players"].size(), 2U) << id;
    }
    // Eight different ids mean that no two seekers ended up together. Their new matches have no
    // record yet, so the other seekers cannot be seated in them.
    EXPECT_EQ(std::set(got.begin(), got.end()).size(), static_cast<std::size_t>(Requests))
        << "and the others opened matches of their own";
}

TEST_F(MatchesTest, TheListLeavesOutWhatIsKnownAndOlderSoloMatches)
{
    const auto ada = player("ada");
    const auto bob = player("bob");
    const auto oldSolo = create(ada, "matchmakingmode=singleplayer");
    const auto solo = create(ada, "matchmakingmode=singleplayer");
    const auto duel = create(ada, "invitedplayer=" + bob.id);
    // Reduces a list to its ids, so the comparisons do not depend on the order of the matches.
    const auto ids = [](const nlohmann::json& matches) {
        std::set<std::string> found;
        for (const auto& match : matches)
            found.insert(match.value("id", ""));
        return found;
    };
    EXPECT_EQ(ids(list(ada)), (std::set{solo, duel})) << "only the newest solo match";
    // A new match is at revision 1. Knowing the solo match at 1 leaves it out, while knowing the
    // duel at 0 is out of date and gets it listed.
    EXPECT_EQ(ids(list(ada, solo + ":1," + duel + ":0")), std::set{duel}) << "an older known revision is listed";
    // A known revision above the real one, here 5 against 1, leaves the match out as well.
    EXPECT_EQ(ids(list(ada, solo + ":1," + duel + ":5")), std::set<std::string>{});
    // The profile of bob is included although he is just invited and not yet a player.
    EXPECT_EQ(list(bob, duel + ":0")[0]["playersProfiles"][bob.id]["prettyName"], "bob");
    // Each pair needs a numeric id and a numeric revision, and an empty pair between commas is
    // refused too.
    for (const auto* bad : {"1", "1:x", "a:1", "1:2,,", ":"})
        EXPECT_EQ(get(ada, "/matches/solitaire", std::string("knownRevisions=") + bad)->status, 400) << bad;

    const auto all = nlohmann::json::parse(get(ada, "/me/solitaire/data")->body);
    EXPECT_EQ(ids(all["matches"]), (std::set{solo, duel})) << "the player's data carries the same list";
    // A second solo request makes a new match and does not hand back the first.
    EXPECT_NE(oldSolo, solo);
}

TEST_F(MatchesTest, TheTutorialsUploadsAreAnsweredWithARevision)
{
    const auto ada = player("ada");
    // The word singleplayer stands in the place of a match id, and no match was created before
    // this upload.
    EXPECT_EQ(post(ada, "/matches/singleplayer/data", R"({"tutorial":1})")->body, "1");
    const auto reply = upload(ada, "singleplayer", turn(R"({"tutorial":2})", "inProgress", "unknown"));
    // The second upload is answered with 1 again, although its content differs, so no count is
    // kept between them.
    EXPECT_EQ(nlohmann::json::parse(reply->body), (nlohmann::json{{"blobRevisionId", 1}}));
    EXPECT_EQ(post(ada, "/matches/singleplayer/me/state", "{}")->status, 200);
    EXPECT_TRUE(list(ada).empty()) << "nothing is kept for it";
}

} // namespace
} // namespace quor::server::test
