#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quor::solitaire {

/// What the wallet asks of the game server: the purchase history and the wallet upload. The
/// server commands install one at start-up; with none, nothing is sent and every request answers
/// as failed. Completions may run inside the call or later.
class CurrencyServer {
public:
    using TransactionOpened = std::function<void(std::optional<std::string> transactionId)>;
    using Posted = std::function<void(bool ok)>;

    virtual ~CurrencyServer() = default;

    virtual void postInitiateTransaction(TransactionOpened done) = 0;
    virtual void postPurchaseTransaction(
        const std::optional<std::string>& receipt, const std::optional<std::string>& transactionId, Posted done)
        = 0;
    virtual void postCancelTransaction(const std::optional<std::string>& transactionId, Posted done) = 0;
    /// Uploads the registry's working wallet, with no completion.
    virtual void postCurrency() = 0;
};

} // namespace quor::solitaire
