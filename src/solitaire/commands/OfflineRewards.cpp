/*
 * Offers a guest's saved achievements and then the saved wallet to the current session, one file
 * after the other. Each half reads its file, parses it through CachedBlobs and then branches on
 * signedIn(): a guest takes the data directly, while a signed-in player is asked first and a yes
 * leads to an upload. Control moves through callbacks that each hold the command. Every ending of
 * the achievements half calls checkCurrency() once, and every ending of the wallet half calls
 * done() once, so a new branch must do the same. The two loaded blobs are members because they
 * must outlast the read callback until the popup and the upload have answered.
 */
#include "solitaire/commands/OfflineRewards.h"

#include "common/assets/Localization.h"
#include "core/logging/Log.h"
#include "core/platform/IAssetCache.h"
#include "core/platform/IPlatform.h"
#include "solitaire/commands/service/PlayerDataSync.h"
#include "solitaire/commands/service/PostAchievementsCommand.h"
#include "solitaire/commands/service/PostCurrencyCommand.h"
#include "solitaire/commands/service/ServiceCommandView.h"
#include "solitaire/model/AchievementsBlob.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/CachedBlobs.h"
#include "solitaire/model/CurrencyBlob.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

#include <utility>

namespace quor::solitaire {

namespace {
using Outcome = std::function<void(bool succeeded)>;

/// The upload commands complete after success and also when the player closes their error
/// popup; these learn which of the two it was. A retry clears an earlier failure.
class AchievementsUpload final : public PostAchievementsCommand {
public:
    AchievementsUpload(std::shared_ptr<AchievementsBlob> blob, Outcome outcome)
        : PostAchievementsCommand(std::move(blob), [] {}), _outcome(std::move(outcome))
    {
    }

protected:
    void run() override
    {
        _failed = false;
        PostAchievementsCommand::run();
    }
    void fail(const std::string& msgId, const serial::Value& eventCode, bool skippable) override
    {
        _failed = true;
        PostAchievementsCommand::fail(msgId, eventCode, skippable);
    }
    void done() override
    {
        // The outcome is emptied before it is called, so a second done() finds nothing to call and
        // the result is reported at most once.
        if (const auto outcome = std::exchange(_outcome, nullptr)) {
            // Success needs both an attempt without fail() and data that arrived. A failure whose
            // popup the player closes gives false; a failure followed by a good retry gives true,
            // because run() has reset the flag.
            outcome(!_failed && PlayerDataSync::dataArrived());
        }
        PostAchievementsCommand::done();
    }

private:
    Outcome _outcome;
    bool _failed = false;
};

// Reports the wallet upload as AchievementsUpload does for progress, but resets its flag in
// attempt() instead of run(), so the outcome describes the latest attempt only.
class CurrencyUpload final : public PostCurrencyCommand {
public:
    CurrencyUpload(std::shared_ptr<CurrencyBlob> blob, Outcome outcome)
        : PostCurrencyCommand(std::move(blob), [] {}), _outcome(std::move(outcome))
    {
    }

protected:
    void attempt() override
    {
        _failed = false;
        PostCurrencyCommand::attempt();
    }
    void fail(const std::string& msgId, const serial::Value& eventCode, bool skippable) override
    {
        _failed = true;
        PostCurrencyCommand::fail(msgId, eventCode, skippable);
    }
    void done() override
    {
        if (const auto outcome = std::exchange(_outcome, nullptr)) {
            outcome(!_failed && PlayerDataSync::dataArrived());
        }
        PostCurrencyCommand::done();
    }

private:
    Outcome _outcome;
    bool _failed = false;
};

// Gives null when there is no current platform, so callers test the pointer before using it.
std::shared_ptr<core::IAssetCache> assetCache()
{
    const auto platform = core::Platform::current();
    return platform ? platform->assetCache() : nullptr;
}

bool signedIn()
{
    return SolitaireService::authentication().isLoggedIn();
}

void deleteFile(const char* name)
{
    if (const auto cache = assetCache()) {
        cache->deleteFromLocalStorage(name);
    }
}
} // namespace

CommandCheckForOfflineRewards::CommandCheckForOfflineRewards(Callback onComplete)
    : AbstractGameCommand(std::move(onComplete))
{
}

void CommandCheckForOfflineRewards::run()
{
    const auto& progress = SolitaireModel::achievements();
    // Saved progress is considered only while the deck index is 0 or less. At index 3, for
    // example, the achievements file is neither read nor deleted and the wallet is next.
    if (!progress || progress->getDeckIndex() > 0) {
        checkCurrency();
        return;
    }
    checkAchievements();
}

void CommandCheckForOfflineRewards::checkAchievements()
{
    const auto cache = assetCache();
    const auto self = std::static_pointer_cast<CommandCheckForOfflineRewards>(shared_from_this());
    // The captured pointer keeps this command alive until the cache has delivered the content.
    const auto onRead
        = [self](const std::string&, const core::CacheContent& content) { self->onAchievementsRead(content); };
    // A false return is taken to mean that onRead will not be called. If both happened, the wallet
    // half would run twice and the command would complete twice.
    if (!cache || !cache->loadFromLocalStorage(ACHIEVEMENTS_FILE, onRead)) {
        checkCurrency();
    }
}

void CommandCheckForOfflineRewards::onAchievementsRead(const core::CacheContent& content)
{
    const auto saved = CachedBlobs::achievements(content);
    if (!saved) {
        checkCurrency();
        return;
    }
    // A copy of its own, since the parsed result is local to this callback and the player may
    // answer much later.
    loadedAchievementsBlob = std::make_shared<AchievementsBlob>(*saved);
    // A guest has no account to upload to, so the file is left in place for a later sign-in.
    if (!signedIn()) {
        takeAchievements(false);
        checkCurrency();
        return;
    }
    const auto self = std::static_pointer_cast<CommandCheckForOfflineRewards>(shared_from_this());
    // A no skips the upload and the deletion, so the file survives it.
    ask(
        "achievements_merge_header", "achievements_merge_msg", [self] { self->takeAchievements(true); },
        [self] { self->checkCurrency(); });
}

void CommandCheckForOfflineRewards::takeAchievements(bool upload)
{
    const auto& progress = SolitaireModel::achievements();
    // Parses into the blob the model already holds instead of replacing the pointer, so whoever
    // shares that blob keeps seeing the current data. The dispatch comes after it, when the new
    // values are in.
    progress->blob->parse(loadedAchievementsBlob->toValue());
    progress->doDispatch();
    if (!upload) {
        return;
    }
    const auto self = std::static_pointer_cast<CommandCheckForOfflineRewards>(shared_from_this());
    create<AchievementsUpload>(progress->blob, [self](bool succeeded) { self->onAchievementsUploaded(succeeded); });
}

void CommandCheckForOfflineRewards::onAchievementsUploaded(bool succeeded)
{
    if (succeeded) {
        deleteFile(ACHIEVEMENTS_FILE);
    } else {
        core::Log::info("CommandCheckForOfflineRewards: saved progress kept for a later sign-in");
    }
    checkCurrency();
}

void CommandCheckForOfflineRewards::checkCurrency()
{
    const auto cache = assetCache();
    const auto self = std::static_pointer_cast<CommandCheckForOfflineRewards>(shared_from_this());
    const auto onRead
        = [self](const std::string&, const core::CacheContent& content) { self->onCurrencyRead(content); };
    if (!cache || !cache->loadFromLocalStorage(CURRENCY_FILE, onRead)) {
        done();
    }
}

void CommandCheckForOfflineRewards::onCurrencyRead(const core::CacheContent& content)
{
    const auto saved = CachedBlobs::currency(content);
    // Without a wallet model there is nothing to add to, so the command ends and leaves the file
    // alone.
    if (!saved || !SolitaireModel::currency()) {
        done();
        return;
    }
    loadedCurrencyBlob = std::make_shared<CurrencyBlob>();
    saved->copyTo(*loadedCurrencyBlob);
    if (!signedIn()) {
        const auto& wallet = SolitaireModel::currency();
        // A guest takes the saved wallet through parse(); the adding in addSavedCurrency(), with
        // its exception for lives, serves signed-in players only.
        wallet->blob->parse(loadedCurrencyBlob->toValue());
        wallet->onChange.dispatch(*wallet);
        done();
        return;
    }
    const auto self = std::static_pointer_cast<CommandCheckForOfflineRewards>(shared_from_this());
    ask(
        "currency_merge_header", "currency_merge_msg", [self] { self->takeCurrency(); }, [self] { self->done(); });
}

void CommandCheckForOfflineRewards::takeCurrency()
{
    // The amounts go in before the upload because the wallet's own blob is what gets sent. With
    // 100 coins in the wallet and 40 saved, 140 are posted; if that fails, onCurrencyUploaded()
    // brings the wallet back to 100.
    addSavedCurrency(1);
    const auto self = std::static_pointer_cast<CommandCheckForOfflineRewards>(shared_from_this());
    create<CurrencyUpload>(
        SolitaireModel::currency()->blob, [self](bool succeeded) { self->onCurrencyUploaded(succeeded); });
}

// Adds the saved amounts with sign 1 and takes them out with -1. Both calls must see the same
// loadedCurrencyBlob and skip the same gems, or the second would not cancel the first.
void CommandCheckForOfflineRewards::addSavedCurrency(int sign)
{
    const auto& wallet = SolitaireModel::currency();
    wallet->blob->addCoins(sign * loadedCurrencyBlob->coins());
    for (const auto& [gemId, count] : loadedCurrencyBlob->getGems()) {
        const auto key = std::to_string(gemId);
        // Gem id 5 becomes "5" and is skipped in both directions, so lives are neither added nor
        // taken away.
        if (key != LIVES_KEY) {
            wallet->blob->addGemByKey(key, sign * count);
        }
    }
    // Dispatched once after the loop, so listeners see the coins and gems changed together.
    wallet->onChange.dispatch(*wallet);
}

void CommandCheckForOfflineRewards::onCurrencyUploaded(bool succeeded)
{
    if (succeeded) {
        deleteFile(CURRENCY_FILE);
    } else {
        // The file stays for the next sign-in, so the wallet must not keep its amounts too: a
        // later upload would carry them to the account and the next offer would add them again.
        core::Log::info("CommandCheckForOfflineRewards: saved wallet kept for a later sign-in");
        addSavedCurrency(-1);
    }
    done();
}

void CommandCheckForOfflineRewards::ask(
    const char* header, const char* message, std::function<void()> onYes, std::function<void()> onNo)
{
    const auto& view = ServiceCommandView::installed();
    // With no view the question counts as answered with no, which keeps the chain moving to its
    // completion.
    if (!view) {
        core::Log::warn("CommandCheckForOfflineRewards: no view to ask the player");
        onNo();
        return;
    }
    using common::Localization;
    // Labels and callbacks are matched by position: "no" goes with onNo and "yes" with onYes, so
    // both lists must be reordered together.
    auto popup = std::make_shared<PopupModel>(Localization::getString(header), Localization::getString(message),
        std::vector<std::string>{Localization::getString("no"), Localization::getString("yes")},
        std::vector<PopupModel::Callback>{std::move(onNo), std::move(onYes)});
    view->showPopup(std::move(popup));
}

} // namespace quor::solitaire
