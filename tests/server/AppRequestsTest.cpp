#include "ServerFixture.h"

#include "server/AppRequests.h"
#include "server/Database.h"

namespace quor::server::test {
namespace {

class AppRequestsTest : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        _ada = player("ada");
        _grace = player("grace");
        _database = std::make_unique<Database>(_data / GameServer::DatabaseFile);
        _store = std::make_unique<AppRequests>(*_database, [this] { return _nowMs.load(); });
    }

    void TearDown() override
    {
        _store.reset();
        _database.reset();
        ServerFixture::TearDown();
    }

    int post(const Player& from, const std::string& body)
    {
        const auto reply
            = client().Post(withLogin("/me/solitaire/apprequests", from.token), body, "text/plain;charset=UTF-8");
        return reply ? reply->status : 0;
    }

    static nlohmann::json request(const std::string& to, const std::string& message = "A gift for you")
    {
        return {{"message", message}, {"to", to}, {"data", R"({"gift":"gems","amount":1})"}};
    }

    Player _ada;
    Player _grace;
    std::unique_ptr<Database> _database;
    std::unique_ptr<AppRequests> _store;
};

TEST_F(AppRequestsTest, LandsEachRequestInItsRecipientsInboxFromTheCallerWhateverTheBodyClaims)
{
    auto forged = request(_grace.id, "from ada");
    forged["sender"] = _grace.id;
    forged["from"] = _grace.id;
    const nlohmann::json list{forged, request(_ada.id, "to myself")};
    const auto reply = client().Post(withLogin("/me/solitaire/apprequests", _ada.token), list.dump(), "text/plain");
    ASSERT_EQ(reply->status, 200) << reply->body;
    EXPECT_EQ(reply->body, "");

    const auto graces = _store->pending(_grace.account);
    ASSERT_EQ(graces.size(), 1U);
    EXPECT_EQ(graces[0].sender, _ada.account);
    EXPECT_EQ(graces[0].message, "from ada");
    EXPECT_EQ(graces[0].data, R"({"gift":"gems","amount":1})");
    EXPECT_EQ(graces[0].createdMs, StartMs);
    ASSERT_EQ(_store->pending(_ada.account).size(), 1U);

    const auto wallet = nlohmann::json::parse(client().Get(withLogin("/me/solitaire/data", _ada.token))->body);
    EXPECT_EQ(wallet.value("currencyRevId", -1), 0) << "requests are not saved as player data";
}

TEST_F(AppRequestsTest, LetsOnlyTheRecipientDeleteARequest)
{
    ASSERT_EQ(post(_ada, nlohmann::json{request(_grace.id, "one"), request(_grace.id, "two")}.dump()), 200);
    const auto inbox = _store->pending(_grace.account);
    ASSERT_EQ(inbox.size(), 2U);
    EXPECT_LT(inbox[0].id, inbox[1].id);
    EXPECT_EQ(inbox[0].message, "one") << "oldest first";

    EXPECT_FALSE(_store->remove(_ada.account, inbox[0].id)) << "the sender cannot take a request back";
    EXPECT_TRUE(_store->remove(_grace.account, inbox[0].id));
    EXPECT_FALSE(_store->remove(_grace.account, inbox[0].id)) << "gone already";
    EXPECT_FALSE(_store->remove(_grace.account, inbox[1].id + 100));
    const auto left = _store->pending(_grace.account);
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].message, "two");
}

TEST_F(AppRequestsTest, RefusesAMalformedBatchWholeAndStoresNothing)
{
    const auto good = request(_grace.id);
    auto notText = request(_grace.id);
    notText["data"] = nlohmann::json{{"gift", "gems"}};
    auto noMessage = request(_grace.id);
    noMessage.erase("message");
    auto longData = request(_grace.id);
    longData["data"] = std::string(AppRequests::MaxDataBytes + 1, 'd');
    const auto tooMany = nlohmann::json(std::vector<nlohmann::json>(AppRequests::MaxRequests + 1, good));
    const struct {
        const char* why;
        std::string body;
    } cases[] = {
        {"not JSON", "[{"},
        {"a record, not a list", good.dump()},
        {"an item that is not a record", nlohmann::json{good, "text"}.dump()},
        {"data that is not text", nlohmann::json{good, notText}.dump()},
        {"no message", nlohmann::json{good, noMessage}.dump()},
        {"a long message",
            nlohmann::json{good, request(_grace.id, std::string(AppRequests::MaxMessageBytes + 1, 'm'))}.dump()},
        {"long data", nlohmann::json{good, longData}.dump()},
        {"too many", tooMany.dump()},
        {"a recipient that is no user id", nlohmann::json{good, request("grace")}.dump()},
        {"a recipient of another network",
            nlohmann::json{good, request("GG_" + std::to_string(_grace.account))}.dump()},
        {"a recipient with no account", nlohmann::json{good, request("FB_987654")}.dump()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(post(_ada, c.body), 400) << c.why;
    }
    EXPECT_TRUE(_store->pending(_grace.account).empty());
    EXPECT_EQ(client().Post("/me/solitaire/apprequests", nlohmann::json{good}.dump(), "text/plain")->status, 401);
    EXPECT_EQ(post(_ada, "[]"), 200) << "an empty list is no fault";
}

TEST_F(AppRequestsTest, StoresAResentRequestOnceButTheSameGiftAgainLater)
{
    const auto body = nlohmann::json{request(_grace.id)}.dump();
    ASSERT_EQ(post(_ada, body), 200);
    ASSERT_EQ(post(_ada, body), 200);
    EXPECT_EQ(_store->pending(_grace.account).size(), 1U);

    const auto fromGrace = nlohmann::json{request(_grace.id)}.dump();
    ASSERT_EQ(post(_grace, fromGrace), 200);
    EXPECT_EQ(_store->pending(_grace.account).size(), 2U) << "another sender's is another request";

    _nowMs += 61'000;
    ASSERT_EQ(post(_ada, body), 200);
    EXPECT_EQ(_store->pending(_grace.account).size(), 3U);
}

} // namespace
} // namespace quor::server::test
