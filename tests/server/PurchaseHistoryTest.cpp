#include "ServerFixture.h"

#include "server/Database.h"
#include "server/PurchaseHistory.h"

namespace quor::server::test {
namespace {

using Status = PurchaseHistory::Status;

struct Buyer {
    std::string token;
    std::int64_t account = 0;
};

class PurchaseHistoryTest : public ServerFixture {
protected:
    Buyer buyer(const std::string& name)
    {
        const auto reply = signIn(name, "pass");
        return {reply.value("accessToken", ""), std::stoll(reply.value("id", "0"))};
    }

    // As the game sends them: the login keys, the status, then the id; the receipt as plain text.
    httplib::Result send(
        const Buyer& who, const std::string& query, const std::string& body = "", const std::string& store = "gg")
    {
        return client().Post(
            withLogin("/me/purchasehistory/" + store, who.token, query), body, "text/plain;charset=UTF-8");
    }

    std::string initiate(const Buyer& who)
    {
        const auto reply = send(who, "transactionStatus=initiated");
        EXPECT_EQ(reply->status, 200) << reply->body;
        return reply->body;
    }

    int complete(const Buyer& who, const std::string& id, const std::string& receipt)
    {
        return send(who, "transactionStatus=completed&transactionId=" + id, receipt)->status;
    }

    int cancel(const Buyer& who, const std::string& id)
    {
        return send(who, "transactionStatus=cancelled&transactionId=" + id)->status;
    }

    std::vector<PurchaseHistory::Entry> entries(const Buyer& who)
    {
        Database database(_data / GameServer::DatabaseFile);
        return PurchaseHistory(database, [] { return 0; }).entries(who.account);
    }
};

TEST_F(PurchaseHistoryTest, KeepsAPurchaseFromItsOpeningToItsReceipt)
{
    const auto ada = buyer("ada");
    const auto id = initiate(ada);
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << "a bare id: " << id;
    const auto other = initiate(ada);
    EXPECT_NE(other, id);

    _nowMs += 5000;
    EXPECT_EQ(complete(ada, id, "receipt-base64=="), 200);
    EXPECT_EQ(cancel(ada, other), 200);

    const auto history = entries(ada);
    ASSERT_EQ(history.size(), 2U);
    EXPECT_EQ(std::to_string(history[0].id), id);
    EXPECT_EQ(history[0].store, "gg");
    EXPECT_EQ(history[0].status, Status::Completed);
    EXPECT_EQ(history[0].receipt, "receipt-base64==");
    EXPECT_EQ(history[0].createdMs, StartMs);
    EXPECT_EQ(history[0].updatedMs, StartMs + 5000);
    EXPECT_EQ(history[1].status, Status::Cancelled);
}

TEST_F(PurchaseHistoryTest, TakesAResentFinishAsHarmlessButNeverChangesAFinishedPurchase)
{
    const auto ada = buyer("ada");
    const auto bought = initiate(ada);
    const auto dropped = initiate(ada);
    ASSERT_EQ(complete(ada, bought, "first receipt"), 200);
    ASSERT_EQ(cancel(ada, dropped), 200);
    _nowMs += 1000;

    EXPECT_EQ(complete(ada, bought, "first receipt"), 200) << "the same completion again";
    EXPECT_EQ(cancel(ada, dropped), 200) << "the same cancellation again";
    EXPECT_EQ(complete(ada, bought, "another receipt"), 409);
    EXPECT_EQ(cancel(ada, bought), 409);
    EXPECT_EQ(complete(ada, dropped, "late receipt"), 409);

    const auto history = entries(ada);
    ASSERT_EQ(history.size(), 2U);
    EXPECT_EQ(history[0].status, Status::Completed);
    EXPECT_EQ(history[0].receipt, "first receipt");
    EXPECT_EQ(history[0].updatedMs, StartMs) << "a repeat touches nothing";
    EXPECT_EQ(history[1].status, Status::Cancelled);
    EXPECT_EQ(history[1].receipt, "");
}

TEST_F(PurchaseHistoryTest, LetsNoStrangerFinishAnothersPurchase)
{
    const auto ada = buyer("ada");
    const auto mallory = buyer("mallory");
    const auto id = initiate(ada);
    EXPECT_EQ(complete(mallory, id, "forged receipt"), 404);
    EXPECT_EQ(cancel(mallory, id), 404);
    EXPECT_TRUE(entries(mallory).empty());
    ASSERT_EQ(entries(ada).size(), 1U);
    EXPECT_EQ(entries(ada)[0].status, Status::Initiated);
    EXPECT_EQ(complete(ada, id, "real receipt"), 200) << "the owner's purchase is still open";
}

TEST_F(PurchaseHistoryTest, RefusesMalformedRequestsWithAReasonAndChangesNothing)
{
    const auto ada = buyer("ada");
    const auto id = initiate(ada);
    const struct {
        const char* why;
        std::string store;
        std::string query;
        std::string body;
        int status;
    } cases[] = {
        {"no status", "gg", "transactionId=" + id, "r", 400},
        {"an unknown status", "gg", "transactionStatus=refunded&transactionId=" + id, "r", 400},
        {"no id", "gg", "transactionStatus=completed", "r", 400},
        {"no receipt", "gg", "transactionStatus=completed&transactionId=" + id, "", 400},
        {"a receipt too large", "gg", "transactionStatus=completed&transactionId=" + id,
            std::string(PurchaseHistory::MaxReceiptBytes + 1, 'r'), 413},
        {"the game's id when it could not open one", "gg", "transactionStatus=completed&transactionId=null", "r", 404},
        {"an id that names nothing", "gg", "transactionStatus=cancelled&transactionId=999999", "", 404},
        {"an unknown store", "xx", "transactionStatus=initiated", "", 404},
        {"another store than the opening one", "aa", "transactionStatus=completed&transactionId=" + id, "r", 409},
    };
    for (const auto& c : cases) {
        const auto reply = send(ada, c.query, c.body, c.store);
        EXPECT_EQ(reply->status, c.status) << c.why;
        EXPECT_FALSE(reply->body.empty()) << c.why;
    }
    const auto history = entries(ada);
    ASSERT_EQ(history.size(), 1U);
    EXPECT_EQ(history[0].status, Status::Initiated);
    EXPECT_EQ(client().Post("/me/purchasehistory/gg?transactionStatus=initiated", "", "text/plain")->status, 401);
}

} // namespace
} // namespace quor::server::test
