#pragma once

#include <functional>
#include <memory>
#include <string>

namespace quor::solitaire {

/// Decides whether a game may start now, paying its lives (gem 5): from the wallet when it
/// holds enough, with coins when they pay for the missing ones, or through the store's custom
/// coin pack that carries them. One instance for the run of the application. When the start goes
/// on later the caller's callback runs at most once, and the caller then asks again.
class LifeGemManager {
public:
    static constexpr int PLAY_GEM_ID = 5;
    static constexpr const char* GEM5_COST = "gem5_cost";
    static constexpr const char* ANALYTICS_CATEGORY = "ui-gemtray";

    using Callback = std::function<void(std::nullptr_t)>;
    /// What the manager calls out to, beyond the wallet; the application fills it at start-up.
    struct Hooks {
        std::function<void()> postCurrency;
        std::function<void()> hideGems;
        std::function<void()> handleLifeTimer;
        std::function<void(const std::string& category, const std::string& action, const std::string& json)> track;
    };

    static LifeGemManager& instance();
    static void setHooks(Hooks hooks);

    /// True when the lives were spent and the game may start now; false when the start goes on
    /// through the callback, or not at all.
    bool startGameIfEnoughPlayGems(int numberOfPlayGemsNeeded, const std::string& fromPage, Callback cbOnPurchase);
    /// Stops waiting for a store purchase that was started.
    void release();

    int pendingNeed() const { return _pendingNeed; }

private:
    LifeGemManager() = default;

    void onPurchaseDone();
    static int pricePerLife();
    static void track(const std::string& action, const std::string& fromPage);

    int _pendingNeed = -1;
    Callback _pendingCallback;
};

} // namespace quor::solitaire
