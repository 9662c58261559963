/*
 * Tests purchase transactions and the wallet upload through ServiceCurrencyServer against the live
 * server. The helpers turn its callbacks into return values by waiting for the answer, and they
 * keep "no answer came" apart from "the answer was no". A transaction has to be opened first,
 * because cancelling and completing both need the id that opening returns.
 */
#include "PlayerDataFixture.h"

#include "solitaire/commands/service/ServiceCurrencyServer.h"
#include "solitaire/model/SolitaireModel.h"

#include <optional>

namespace quor::solitaire::test {
namespace {

constexpr std::int32_t SYNCED_COINS = 100;
constexpr std::int32_t EARNED = 30;

class ServiceCurrencyServerTest : public PlayerDataFixture {
protected:
    std::optional<std::string> openTransaction()
    {
        // Two layers: the outer optional says whether the callback ran, the inner one whether it
        // brought an id.
        auto opened = std::make_shared<std::optional<std::optional<std::string>>>();
        currencyServer.postInitiateTransaction([opened](std::optional<std::string> id) { *opened = std::move(id); });
        EXPECT_TRUE(runUntil([opened] { return opened->has_value(); }));
        // Both a missing answer and a refusal come back empty; only the expectation above tells
        // them apart, by failing the test when no answer came.
        return opened->value_or(std::nullopt);
    }

    // Returns an empty optional when no answer came. That equals neither true nor false, so
    // silence cannot pass for a refusal in the comparisons below.
    std::optional<bool> cancel(const std::optional<std::string>& id)
    {
        auto outcome = std::make_shared<std::optional<bool>>();
        currencyServer.postCancelTransaction(id, [outcome](bool ok) { *outcome = ok; });
        runUntil([outcome] { return outcome->has_value(); });
        return *outcome;
    }

    ServiceCurrencyServer currencyServer;
};

TEST_F(ServiceCurrencyServerTest, OpensAndCancelsTransactionsOfTheSignedInPlayer)
{
    const auto ann = account("ann");
    signInWithData(ann);
    const auto first = openTransaction();
    ASSERT_TRUE(first.has_value());
    const auto second = openTransaction();
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*first, *second);

    EXPECT_EQ(cancel(first), std::optional<bool>(true));
    // The server refuses what it does not know: a made-up id, and the "null" of a failed opening.
    EXPECT_EQ(cancel(std::string("999999")), std::optional<bool>(false));
    EXPECT_EQ(cancel(std::nullopt), std::optional<bool>(false));
}

TEST_F(ServiceCurrencyServerTest, OpeningFailsForAGuest)
{
    // The callback does run for a guest, as openTransaction itself expects, but it brings no id.
    EXPECT_FALSE(openTransaction().has_value());
}

TEST_F(ServiceCurrencyServerTest, CompletesAnOpenedTransactionWithItsReceipt)
{
    const auto ann = account("ann");
    signInWithData(ann);
    // Works like cancel(), with the same empty result when no answer comes.
    const auto complete = [this](const std::optional<std::string>& id) {
        auto outcome = std::make_shared<std::optional<bool>>();
        currencyServer.postPurchaseTransaction("receipt", id, [outcome](bool ok) { *outcome = ok; });
        runUntil([outcome] { return outcome->has_value(); });
        return *outcome;
    };
    const auto id = openTransaction();
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(complete(id), std::optional<bool>(true));
    // A receipt alone is not enough: an id the server never gave out is refused.
    EXPECT_EQ(complete(std::string("999999")), std::optional<bool>(false));
}

TEST_F(ServiceCurrencyServerTest, WalletUploadSendsTheWorkingWallet)
{
    const auto ann = account("ann");
    // Besides setting the 100 coins, this makes sure a wallet exists, so the polling below never
    // reads from a null one.
    setServerWallet(ann, SYNCED_COINS);
    signInWithData(ann);
    SolitaireModel::currency()->earnCoins(EARNED);
    currencyServer.postCurrency();
    // This upload is started without a callback, so the test asks the server itself until it holds
    // 100 + 30 = 130.
    ASSERT_TRUE(runUntil([&] { return serverWallet(ann).value("coins", 0) == SYNCED_COINS + EARNED; }));
    // The server can hold the new amount before the device has handled the reply, and the baseline
    // is expected to move only with that.
    settle();
    EXPECT_EQ(baselineCoins(), SYNCED_COINS + EARNED);
}

} // namespace
} // namespace quor::solitaire::test
