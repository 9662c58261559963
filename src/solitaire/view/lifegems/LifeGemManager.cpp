/*
 * Settles a request to start a game in one of three ways. Enough lives are spent at once; missing
 * ones are bought with coins behind a notice; or a notice leads to the store's pack. After the
 * last two the caller is called back and has to ask again, and it is that new request which spends
 * the lives. The store way keeps the need and the callback in the instance until onPurchaseDone()
 * takes them.
 */
#include "solitaire/view/lifegems/LifeGemManager.h"

#include "solitaire/assets/macros/Constants.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/lifegems/AutoSpendPopup.h"

#include <fmt/core.h>

namespace quor::solitaire {

namespace {
LifeGemManager::Hooks& hooks()
{
    static LifeGemManager::Hooks slot;
    return slot;
}

void call(const std::function<void()>& hook)
{
    if (hook) {
        hook();
    }
}
} // namespace

LifeGemManager& LifeGemManager::instance()
{
    static LifeGemManager manager;
    return manager;
}

void LifeGemManager::setHooks(Hooks newHooks)
{
    hooks() = std::move(newHooks);
}

int LifeGemManager::pricePerLife()
{
    return Constants::GEM5_COST();
}

void LifeGemManager::track(const std::string& action, const std::string& fromPage)
{
    if (hooks().track) {
        hooks().track(ANALYTICS_CATEGORY, action, fmt::format(R"({{"gem":{},"from":"{}"}})", PLAY_GEM_ID, fromPage));
    }
}

bool LifeGemManager::startGameIfEnoughPlayGems(
    int numberOfPlayGemsNeeded, const std::string& fromPage, Callback cbOnPurchase)
{
    // A new request drops whatever an earlier one was still waiting for.
    _pendingNeed = -1;
    _pendingCallback = nullptr;
    const auto& wallet = SolitaireModel::currency();
    if (!wallet) {
        return false;
    }
    const int lives = wallet->getNumGems(PLAY_GEM_ID);
    const int missing = numberOfPlayGemsNeeded - lives;
    const int cost = pricePerLife() * missing;
    // Needing 5 with 2 lives at a price of 100 gives missing 3 and cost 300: 299 coins lead to the
    // store, 300 pay. With lives to spare both values are zero or negative, hence the test on
    // lives first.
    if (lives < numberOfPlayGemsNeeded && wallet->getNumCoins() < cost) {
        _pendingNeed = numberOfPlayGemsNeeded;
        _pendingCallback = std::move(cbOnPurchase);
        track("usegem_notenoughgems_showstore", fromPage);
        auto notice = create<AutoGoToStorePopup>();
        notice->setValues(lives, cost, numberOfPlayGemsNeeded);
        notice->setDisapearAndCallMe([missing](std::nullptr_t) {
            // Looked up again, because this runs after the notice has gone.
            if (const auto& purse = SolitaireModel::currency()) {
                purse->buyCustomCoinGemPack(PLAY_GEM_ID, missing, [] { instance().onPurchaseDone(); });
            }
        });
        return false;
    }
    track("usegem", fromPage);
    if (lives < numberOfPlayGemsNeeded) {
        wallet->buyGems(PLAY_GEM_ID, cost, missing);
        auto notice = create<AutoSpendPopup>();
        notice->setValues(lives, cost, numberOfPlayGemsNeeded);
        notice->setDisapearAndCallMe(std::move(cbOnPurchase));
        return false;
    }
    wallet->useGem(PLAY_GEM_ID, numberOfPlayGemsNeeded);
    if (hooks().postCurrency) {
        hooks().postCurrency();
    } else {
        SolitaireCommandsService::postCurrency(wallet->blob, {});
    }
    call(hooks().hideGems);
    call(hooks().handleLifeTimer);
    return true;
}

void LifeGemManager::onPurchaseDone()
{
    // Both are taken out before the callback runs, so a repeated report finds -1 and a new request
    // made inside the callback keeps its own values.
    const auto need = std::exchange(_pendingNeed, -1);
    auto callback = std::exchange(_pendingCallback, nullptr);
    const auto& wallet = SolitaireModel::currency();
    if (need < 0 || !wallet || !callback) {
        return;
    }
    const int lives = wallet->getNumGems(PLAY_GEM_ID);
    // Coins that cover the gap count as success too, since the repeated request can then buy the
    // lives.
    const bool stillShort = lives < need && wallet->getNumCoins() < pricePerLife() * (need - lives);
    if (!stillShort) {
        callback(nullptr);
    }
}

void LifeGemManager::release()
{
    if (const auto& wallet = SolitaireModel::currency()) {
        wallet->stopBuyCustomCoinGemPack();
    }
}

} // namespace quor::solitaire
