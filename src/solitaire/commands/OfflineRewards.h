#pragma once

#include "solitaire/commands/game/AbstractGameCommand.h"

#include <functional>
#include <memory>

namespace quor::core {
class CacheContent;
}

namespace quor::solitaire {

class AchievementsBlob;
class CurrencyBlob;

/// Brings back the progress and the wallet a guest saved on the device ("achievements.obj",
/// "currency.obj") once per sign-in: a guest takes them over, a signed-in player is asked about
/// each in turn. A file is deleted only once the account holds what it saved, so a failed upload
/// keeps it for the next sign-in and takes its amounts back out of the wallet. The completion
/// runs exactly once on every path; the command is held by its file read, popup or upload.
class CommandCheckForOfflineRewards : public AbstractGameCommand {
public:
    static constexpr const char* ACHIEVEMENTS_FILE = "achievements.obj";
    static constexpr const char* CURRENCY_FILE = "currency.obj";
    /// Lives are never carried over from a guest's wallet.
    static constexpr const char* LIVES_KEY = "5";

    explicit CommandCheckForOfflineRewards(Callback onComplete);

    std::shared_ptr<AchievementsBlob> loadedAchievementsBlob;
    std::shared_ptr<CurrencyBlob> loadedCurrencyBlob;

protected:
    void run() override;

private:
    void checkAchievements();
    void onAchievementsRead(const core::CacheContent& content);
    void takeAchievements(bool upload);
    void onAchievementsUploaded(bool succeeded);
    void checkCurrency();
    void onCurrencyRead(const core::CacheContent& content);
    void takeCurrency();
    void addSavedCurrency(int sign);
    void onCurrencyUploaded(bool succeeded);
    void ask(const char* header, const char* message, std::function<void()> onYes, std::function<void()> onNo);
};

} // namespace quor::solitaire
