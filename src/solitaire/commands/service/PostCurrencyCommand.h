#pragma once

#include "solitaire/commands/service/AbstractWalletCommand.h"

#include <memory>

namespace quor::solitaire {

class CurrencyBlob;

/// Uploads the wallet: fetches the server's wallet, merges the device's changes into it and posts
/// the merged wallet. A failed step is repeated alone. The merge baseline moves to the posted
/// wallet only once the post has succeeded. A guest's wallet is saved on the device instead.
/// For a signed-in player whose data has not arrived, nothing is sent: the command completes at
/// once, since the device holds nothing of that account that could be uploaded.
/// With a completion, the busy overlay stays up through every automatic retry.
class PostCurrencyCommand : public AbstractWalletCommand {
public:
    static constexpr const char* MESSAGE_ID = "post_currency_error";
    static constexpr const char* GUEST_FILE = "currency.obj";

    /// currencyBlob: the wallet model's working wallet, saved as it is for a guest.
    PostCurrencyCommand(std::shared_ptr<CurrencyBlob> currencyBlob, Callback onComplete);

protected:
    void onCreate() override;
    void attempt() override;
    void fail(const std::string& msgId, const serial::Value& eventCode, bool skippable = false) override;

private:
    static constexpr int FETCH = 0;
    static constexpr int UPLOAD = 1;

    void onFetched(const serial::Value& reply);
    void onPosted(const serial::Value& reply);
    void onError(const serial::Value& error);
    void finish();
    void hideOverlay();

    std::shared_ptr<CurrencyBlob> _record;
    std::shared_ptr<CurrencyBlob> _posted;
    bool showLoadinAnim = false;
    int _Commandstep = FETCH;
};

} // namespace quor::solitaire
