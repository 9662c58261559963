#pragma once

#include "solitaire/commands/service/AbstractWalletCommand.h"

namespace quor::solitaire {

/// Reads the server's wallet and merges it into the device's wallet. An empty server wallet is
/// not merged.
class GetCurrencyCommand : public AbstractWalletCommand {
public:
    static constexpr const char* MESSAGE_ID = "error_get_currency";

    explicit GetCurrencyCommand(Callback onComplete);

    /// Merges a server wallet (object, JSON text, or null for none) into the wallet model. The
    /// first wallet of a signed-in login is taken as it is, so that nothing held before, such as
    /// a guest's coins, enters the account; later ones are merged with the device's changes.
    /// Throws serial::FieldError or serial::ParseError for a record that cannot be read, changing
    /// nothing.
    static void gotCurrencyBlob(const serial::Value& record, std::int32_t revision);

protected:
    void attempt() override;

private:
    void onReply(const serial::Value& reply);
    void onError(const serial::Value& error);
};

} // namespace quor::solitaire
