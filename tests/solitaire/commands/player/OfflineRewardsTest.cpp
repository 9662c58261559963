/*
 * Checks what becomes of a wallet saved in a local file when the offline-rewards check runs: a
 * guest takes it over silently, a signed-in player may accept or decline it, and a failed upload
 * is undone. SetUp puts the file in place, check() starts the command, answers its questions in
 * order and returns how often it completed. The tests then compare the device's wallet, the file
 * and, after an accepted offer, the server's copy.
 */
#include "PlayerDataFixture.h"
#include "solitaire/commands/live/DeviceStandIns.h"

#include "common/assets/Localization.h"
#include "solitaire/commands/OfflineRewards.h"
#include "solitaire/commands/game/SolitaireCommandsGame.h"
#include "solitaire/model/CachedBlobs.h"
#include "solitaire/model/CurrencyBlob.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

#include <gtest/gtest.h>

namespace quor::solitaire::test {

namespace {
constexpr std::int32_t kSavedCoins = 100;
constexpr std::int32_t kSavedGems = 2;
constexpr std::int32_t kSavedLives = 40;
// Positions handed to callbackAt: 0 declines the offer, 1 accepts it.
constexpr std::size_t kNo = 0;
constexpr std::size_t kYes = 1;
} // namespace

class OfflineRewardsTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        CachedBlobs::registerWithCache();
        // Has to come after the base SetUp, which installs a platform of its own whose storage
        // never loads anything; the later install makes the command read from files.
        core::Platform::install(std::make_shared<core::AbstractPlatform>(files, nullptr, nullptr));
        auto wallet = std::make_shared<CurrencyBlob>();
        wallet->setCoins(kSavedCoins);
        wallet->setGem(1, kSavedGems);
        wallet->setGem(5, kSavedLives);
        files->files[CommandCheckForOfflineRewards::CURRENCY_FILE]
            = CachedBlobs::of(std::shared_ptr<const CurrencyBlob>(wallet));
    }

    /// Starts the check and answers each question with the next of answers.
    int check(std::vector<std::size_t> answers)
    {
        // Shared with the callback, because the early return below can leave the command running
        // after this function has ended.
        auto done = std::make_shared<int>(0);
        SolitaireCommandsGame::checkForOfflineRewards([done] { ++*done; });
        // With no answers the loop is skipped, and the empty-popups check at the end then shows
        // that nothing was asked.
        for (const auto answer : answers) {
            if (!runUntil([&] { return !view->popups.empty(); })) {
                ADD_FAILURE() << "no question came";
                return *done;
            }
            const auto popup = view->popups.front();
            // Taken off the list before its callback runs, so that a popup opened by the answer is
            // not the one erased.
            view->popups.erase(view->popups.begin());
            EXPECT_EQ(popup->header, common::Localization::getString("currency_merge_header"));
            popup->callbackAt(answer)();
        }
        // The result is not needed here: a command that never completes returns 0, and the callers
        // expect 1.
        runUntil([done] { return *done > 0; });
        settle();
        EXPECT_TRUE(view->popups.empty());
        return *done;
    }

    // Shared with the installed platform, so a test can look at the files after the command has
    // run.
    std::shared_ptr<SavedFiles> files = std::make_shared<SavedFiles>(SavedFiles::Saves::Dropped);
};

TEST_F(OfflineRewardsTest, AGuestTakesTheSavedWalletWithoutAQuestionAndKeepsTheFile)
{
    EXPECT_EQ(check({}), 1);
    EXPECT_EQ(coins(), kSavedCoins);
    // Exactly the saved 40: the guest's wallet is taken over, not added up.
    EXPECT_EQ(SolitaireModel::currency()->getNumGems(5), kSavedLives);
    EXPECT_TRUE(files->files.contains(CommandCheckForOfflineRewards::CURRENCY_FILE));
}

TEST_F(OfflineRewardsTest, YesAddsCoinsAndGemsButNoLivesAndDeletesTheFileOnceUploaded)
{
    const auto player = account("offline-yes");
    signInWithData(player);
    // Read after signing in, since loading the account's data can itself change the wallet.
    const auto coinsBefore = coins();
    const auto livesBefore = SolitaireModel::currency()->getNumGems(5);
    const auto gemsBefore = SolitaireModel::currency()->getNumGems(1);

    EXPECT_EQ(check({kYes}), 1);

    EXPECT_EQ(coins(), coinsBefore + kSavedCoins);
    EXPECT_EQ(SolitaireModel::currency()->getNumGems(1), gemsBefore + kSavedGems);
    // The 40 saved lives are left out of the sum, while 100 coins and 2 gems go in.
    EXPECT_EQ(SolitaireModel::currency()->getNumGems(5), livesBefore);
    EXPECT_EQ(serverWallet(player).value("coins", 0), coinsBefore + kSavedCoins);
    EXPECT_FALSE(files->files.contains(CommandCheckForOfflineRewards::CURRENCY_FILE));
}

TEST_F(OfflineRewardsTest, NoChangesNothingAndAsksAgainNextTime)
{
    signInWithData(account("offline-no"));
    const auto coinsBefore = coins();

    EXPECT_EQ(check({kNo}), 1);
    EXPECT_EQ(coins(), coinsBefore);
    EXPECT_TRUE(files->files.contains(CommandCheckForOfflineRewards::CURRENCY_FILE));

    // check() fails with "no question came" unless a popup appears again, so this call proves the
    // repeated offer.
    EXPECT_EQ(check({kNo}), 1);
}

} // namespace quor::solitaire::test

namespace quor::solitaire::test {

TEST_F(OfflineRewardsTest, AFailedUploadKeepsTheFileAndTakesTheAmountsBackOut)
{
    signInWithData(account("offline-fail"));
    const auto coinsBefore = coins();
    // The failure is awaited as a popup, so the view root has to be up.
    view->onStage = true;
    const std::string unreachable = "http://127.0.0.1:9";
    // Switched only after signing in, which still needs the real server.
    SolitaireService::setServiceUrls(unreachable, unreachable);

    auto done = std::make_shared<int>(0);
    SolitaireCommandsGame::checkForOfflineRewards([done] { ++*done; });
    ASSERT_TRUE(runUntil([&] { return !view->popups.empty(); }));
    view->popups.front()->callbackAt(kYes)();
    // Removes the answered question, or the next wait would end on it instead of on the error
    // popup.
    view->popups.clear();
    // A long limit, to leave room for the failing attempts before the player is told.
    ASSERT_TRUE(runUntil([&] { return !view->popups.empty(); }, std::chrono::seconds(120)));
    ASSERT_TRUE(view->popups.front()->dismissable);
    view->popups.front()->onDismiss();
    runUntil([done] { return *done > 0; });

    EXPECT_EQ(*done, 1);
    // The 100 coins added on accepting are out again, and the file stays for a later offer;
    // keeping both would pay them twice.
    EXPECT_EQ(coins(), coinsBefore);
    EXPECT_TRUE(files->files.contains(CommandCheckForOfflineRewards::CURRENCY_FILE));
}

} // namespace quor::solitaire::test
