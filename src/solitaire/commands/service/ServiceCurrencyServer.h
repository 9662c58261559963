#pragma once

#include "solitaire/model/CurrencyServer.h"

namespace quor::solitaire {

/// The wallet's server over the game server's REST client: the purchase history of the store
/// purchases, and the wallet upload through the server commands. Holds no state; each call makes
/// its own request, and a completion runs once with the outcome (a failure included).
class ServiceCurrencyServer : public CurrencyServer {
public:
    void postInitiateTransaction(TransactionOpened done) override;
    void postPurchaseTransaction(const std::optional<std::string>& receipt,
        const std::optional<std::string>& transactionId, Posted done) override;
    void postCancelTransaction(const std::optional<std::string>& transactionId, Posted done) override;
    void postCurrency() override;
};

} // namespace quor::solitaire
