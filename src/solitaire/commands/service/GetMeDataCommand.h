#pragma once

#include "solitaire/commands/service/AbstractWalletCommand.h"

namespace quor::solitaire {

/// Loads the signed-in player's wallet, progress and match list in one request, right after
/// sign-in. Until it has succeeded for a login, nothing of that player's progress or wallet is
/// uploaded (see PlayerDataSync).
class GetMeDataCommand : public AbstractWalletCommand {
public:
    static constexpr const char* MESSAGE_ID = "error_get_data";

    explicit GetMeDataCommand(Callback onComplete);

protected:
    void attempt() override;

private:
    void onReply(const serial::Value& reply);
    void onError(const serial::Value& error);
};

} // namespace quor::solitaire
