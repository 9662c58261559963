/*
 * Runs the wallet, progress, version and combined data commands against the live server and checks
 * what they leave in SolitaireModel, on the server and in local storage. The wallet tests turn on
 * three figures: the device's working wallet, the baseline last agreed with the server, and the
 * server's own copy; a merge puts the device's gain since the baseline onto the server's copy.
 * Refused connections are scripted through the relay. A command that runs out of attempts tells
 * the player and completes only after the answer, whereas a refused token leads to the login
 * screen with no completion at all.
 */
#include "PlayerDataFixture.h"

#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/GetVersionCommand.h"
#include "solitaire/commands/service/PostAchievementsCommand.h"
#include "solitaire/commands/service/PostCurrencyCommand.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"
#include "support/Relay.h"

namespace quor::solitaire::test {
namespace {

using testing::RelayFault;
using testing::RelayRule;

// Chosen so that each wrong merge shows: the right result is 150 + 20 = 170, while keeping the
// device's wallet gives 120, taking the server's gives 150 and adding both gives 270.
constexpr std::int32_t SERVER_COINS = 150;
constexpr std::int32_t FIRST_COINS = 100;
constexpr std::int32_t EARNED = 20;
constexpr std::int32_t GUEST_COINS = 40;
constexpr std::int32_t SERVER_DIAMONDS = 7;
// The lives a wallet shows when the server's record has no entry for them.
constexpr std::int32_t DEFAULT_LIVES = 50;
constexpr std::int32_t SERVER_DECK = 3;
// A command makes one attempt plus 5 retries. Refusing 5 times lets the sixth attempt through;
// refusing 6 times uses up all of them.
constexpr int ALL_RETRIES = 5;

class PlayerDataCommandsTest : public PlayerDataFixture { };

TEST_F(PlayerDataCommandsTest, MeDataTakesTheFirstServerWalletAsItIsAndMergesLaterOnes)
{
    const auto ann = account("ann");
    // Stored straight on the server before the sign-in, so that the first read finds a wallet and
    // a progress record there.
    directCall(ann, "POST", "/me/solitaire/currency",
        nlohmann::json{{"coins", FIRST_COINS}, {"gems", {{"1", SERVER_DIAMONDS}}}}.dump());
    directCall(ann, "POST", "/me/solitaire/achievements", nlohmann::json{{"deckIndex", SERVER_DECK}}.dump());
    // The guest's coins stay with the guest: they enter the account only through the offer.
    SolitaireModel::currency()->earnCoins(GUEST_COINS);
    int signals = 0;
    SolitaireModel::currency()->onChange.add([&](CurrencyModel&) { ++signals; });

    signInWithData(ann);
    auto& wallet = *SolitaireModel::currency();
    // 100 and not 140: the first read does not add the guest's 40.
    EXPECT_EQ(coins(), FIRST_COINS);
    EXPECT_EQ(wallet.getNumGems(CurrencyBlob::GEM_DIAMONDS), SERVER_DIAMONDS);
    EXPECT_EQ(wallet.getNumGems(CurrencyBlob::GEM_LIVES), DEFAULT_LIVES);
    EXPECT_GE(signals, 1);
    EXPECT_EQ(SolitaireModel::achievements()->blob->deckIndex, SERVER_DECK);
    EXPECT_EQ(view->loading, 0);

    // Wallet 120, last agreed 100, the server now 150: the device's 20 go onto the server's 150.
    wallet.earnCoins(EARNED);
    // Changes the server's copy without the device knowing, so that both sides have moved since
    // the baseline of 100.
    setServerWallet(ann, SERVER_COINS);
    ASSERT_TRUE(completes([](auto done) { SolitaireCommandsService::getMeData(done); }));
    EXPECT_EQ(coins(), SERVER_COINS + EARNED);
    // The server holds 150: the 20 are still to be uploaded, so the baseline is the server's copy.
    EXPECT_EQ(baselineCoins(), SERVER_COINS);
    EXPECT_EQ(serverWallet(ann).value("coins", 0), SERVER_COINS);
}

TEST_F(PlayerDataCommandsTest, MeDataMergesTheMatchList)
{
    const auto ann = account("ann");
    // Registered past the device, which can therefore learn of this match only through the data
    // read.
    directCall(ann, "PUT", "/matches/solitaire", "", "matchmakingmode=singleplayer");
    signInWithData(ann);
    ASSERT_EQ(SolitaireModel::matches()->models.size(), 1U);
    EXPECT_TRUE(SolitaireModel::matches()->models.front()->isSinglePlayer());
}

// A record the device cannot read fails the attempt like a network error and changes nothing.
TEST_F(PlayerDataCommandsTest, MeDataWithAnUnreadableWalletEndsAtTheErrorPopup)
{
    const auto ann = account("ann");
    // The gems are a plain number here instead of an object keyed by gem kind, which makes the
    // record unreadable although its coins are fine.
    directCall(ann, "POST", "/me/solitaire/currency", nlohmann::json{{"coins", FIRST_COINS}, {"gems", 5}}.dump());
    SolitaireModel::currency()->earnCoins(GUEST_COINS);
    loginAs(ann);
    auto done = std::make_shared<int>(0);
    SolitaireCommandsService::getMeData([done] { ++*done; });
    ASSERT_TRUE(runUntil([&] { return !view->popups.empty(); }));
    EXPECT_EQ(*done, 0);
    // Still the guest's 40: the readable coins of the broken record are not taken over either.
    EXPECT_EQ(coins(), GUEST_COINS);
    EXPECT_EQ(view->loading, 0);
    // One log entry for the whole run of attempts.
    EXPECT_EQ(logged("QuorvaneService Error [error_get_data]"), 1U);
    view->popups.front()->onDismiss();
    EXPECT_EQ(*done, 1);
}

TEST_F(PlayerDataCommandsTest, CurrencyReadOfAnEmptyServerWalletMergesNothing)
{
    const auto bob = account("bob");
    signInWithData(bob);
    SolitaireModel::currency()->earnCoins(EARNED);
    ASSERT_TRUE(completes([](auto done) { SolitaireCommandsService::getCurrency(done); }));
    // The 20 coins stay 20: with no wallet in the reply, nothing is added and nothing is reset.
    EXPECT_EQ(coins(), EARNED);
    // Every showing of the loading overlay is matched by a hiding.
    EXPECT_EQ(view->shows, view->hides);
}

TEST_F(PlayerDataCommandsTest, GuestCommandsSendNothingAndTakeTheirCannedReplies)
{
    // Put in place before the first command, so the empty exchange list below covers all five.
    auto& relay = useRelay();
    auto& wallet = *SolitaireModel::currency();
    wallet.earnCoins(GUEST_COINS);
    const auto before = coins();

    ASSERT_TRUE(completes([](auto done) { SolitaireCommandsService::getMeData(done); }));
    ASSERT_TRUE(completes([](auto done) { SolitaireCommandsService::getCurrency(done); }));
    ASSERT_TRUE(completes([](auto done) { SolitaireCommandsService::getAchievements(done); }));
    ASSERT_TRUE(completes([&](auto done) { SolitaireCommandsService::postCurrency(wallet.blob, done); }));
    ASSERT_TRUE(completes(
        [](auto done) { SolitaireCommandsService::postAchievements(SolitaireModel::achievements()->blob, done); }));

    EXPECT_TRUE(relay.exchanges().empty());
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(SolitaireModel::achievements()->blob->deckIndex, 0);
    // The wallet upload saves on each of its two steps, the progress upload once per attempt.
    EXPECT_EQ(storage->saves[PostCurrencyCommand::GUEST_FILE], 2);
    EXPECT_EQ(storage->saves[PostAchievementsCommand::GUEST_FILE], 1);
    EXPECT_EQ(view->loading, 0);
}

TEST_F(PlayerDataCommandsTest, CurrencyUploadFetchesMergesAndPostsWithTheOverlayUpThroughRetries)
{
    const auto ann = account("ann");
    setServerWallet(ann, FIRST_COINS);
    signInWithData(ann);
    SolitaireModel::currency()->earnCoins(EARNED);
    // Now the baseline is 100, the device holds 120 and the server 150, so an upload without a
    // fresh fetch would overwrite 50 coins the device has not seen.
    setServerWallet(ann, SERVER_COINS);
    auto& relay = useRelay();
    // Only the fetch is refused, 5 times; its sixth attempt succeeds and the upload step can
    // follow.
    relay.script(
        {.method = "GET", .pathPrefix = "/me/solitaire/currency", .fault = RelayFault::Refuse, .times = ALL_RETRIES});
    const auto showsBefore = view->shows;

    ASSERT_TRUE(
        completes([](auto done) { SolitaireCommandsService::postCurrency(SolitaireModel::currency()->blob, done); }));
    // A single showing spans the failed attempts as well as both steps, so the overlay does not
    // flicker between them.
    EXPECT_EQ(view->shows - showsBefore, 1);
    EXPECT_EQ(view->loading, 0);
    EXPECT_TRUE(view->popups.empty());
    EXPECT_EQ(coins(), SERVER_COINS + EARNED);
    // Unlike after a plain read, the baseline moves to the full 170, because the server has now
    // accepted the device's 20.
    EXPECT_EQ(baselineCoins(), SERVER_COINS + EARNED);
    EXPECT_EQ(serverWallet(ann).value("coins", 0), SERVER_COINS + EARNED);
    int posts = 0;
    for (const auto& exchange : relay.exchanges()) {
        // The refused fetches are recorded too, so only the POSTs are counted; one shows that
        // retrying the fetch does not repeat the upload.
        posts += exchange.method == "POST" ? 1 : 0;
    }
    EXPECT_EQ(posts, 1);
}

TEST_F(PlayerDataCommandsTest, CurrencyUploadDropsTheOverlayOnlyBeforeThePlayerIsAsked)
{
    const auto ann = account("ann");
    signInWithData(ann);
    auto& relay = useRelay();
    // Without a path the rule hits every POST but no GET, so the fetch gets through and the
    // failure falls on the upload step.
    relay.script({.method = "POST", .fault = RelayFault::Refuse, .times = RelayRule::kAlways});
    auto done = std::make_shared<int>(0);
    SolitaireCommandsService::postCurrency(SolitaireModel::currency()->blob, [done] { ++*done; });
    ASSERT_TRUE(runUntil([&] { return !view->popups.empty(); }));
    // By the time the popup is up the overlay is down, but the completion is still waiting for the
    // player.
    EXPECT_EQ(view->loading, 0);
    EXPECT_EQ(*done, 0);
    view->popups.front()->onDismiss();
    EXPECT_EQ(*done, 1);
}

TEST_F(PlayerDataCommandsTest, ProgressUploadKeepsOnlyTheLastDecksStatistics)
{
    const auto ann = account("ann");
    signInWithData(ann);
    auto blob = SolitaireModel::achievements()->blob;
    // Makes deck 2 the last one. Decks 0 and 2 both get a count, so it shows which of them
    // survives the upload.
    blob->deckIndex = 2;
    blob->getDeckStats(0).plants.add("c1", 3);
    blob->getDeckStats(2).plants.add("c1", 4);
    ASSERT_TRUE(completes([blob](auto done) { SolitaireCommandsService::postAchievements(blob, done); }));

    // The reply carries the record as text inside its JSON, so it needs a second parse.
    const auto stored = nlohmann::json::parse(
        directCall(ann, "GET", "/me/solitaire/achievements").value("achievements", std::string("{}")));
    // The list keeps its three places and deck 0 is only emptied; removing the entry would shift
    // deck 2 to another index.
    ASSERT_EQ(stored.at("deckStats").size(), 3U);
    EXPECT_TRUE(stored["deckStats"][0]["plants"].empty());
    EXPECT_EQ(stored["deckStats"][2]["plants"].value("c1", 0), 4);
    EXPECT_EQ(stored.value("deckIndex", 0), 2);
    EXPECT_EQ(view->loading, 0);
}

TEST_F(PlayerDataCommandsTest, ProgressReadReplacesTheRecord)
{
    const auto ann = account("ann");
    signInWithData(ann);
    // Sent after the sign-in, so the device's record is out of date until the read replaces it.
    directCall(ann, "POST", "/me/solitaire/achievements", nlohmann::json{{"deckIndex", SERVER_DECK}}.dump());
    ASSERT_TRUE(completes([](auto done) { SolitaireCommandsService::getAchievements(done); }));
    EXPECT_EQ(SolitaireModel::achievements()->blob->deckIndex, SERVER_DECK);
    EXPECT_GE(SolitaireModel::achievements()->revision(), 1);
}

TEST_F(PlayerDataCommandsTest, VersionReadAnnouncesItsChangeOnlyWhenAsked)
{
    for (const bool dispatch : {true, false}) {
        SCOPED_TRACE(dispatch);
        int signals = 0;
        auto connection = SolitaireModel::version()->onChange.add([&](VersionModel&) { ++signals; });
        // Cleared on each pass, so a filled address can only come from this read and not from the
        // one before.
        SolitaireModel::version()->blob->assetUrl.clear();
        ASSERT_TRUE(
            completes([dispatch](auto done) { SolitaireCommandsService::getVersion("release", done, dispatch); }));
        EXPECT_FALSE(SolitaireModel::version()->blob->assetUrl.empty());
        EXPECT_EQ(signals, dispatch ? 1 : 0);
        // The listener refers to signals, which ends with this pass; left in place, a later
        // dispatch would write to a dead variable.
        SolitaireModel::version()->onChange.removeAll();
    }
}

TEST_F(PlayerDataCommandsTest, VersionReadIsSentForAGuestAndEndsOnTheEmergencyNoticeBeforeTheViewRoot)
{
    auto& relay = useRelay();
    // Covers the first attempt and all 5 retries. After that the rule is spent, so the read
    // started from the notice gets through.
    relay.script(
        {.method = "GET", .pathPrefix = "/configuration", .fault = RelayFault::Refuse, .times = ALL_RETRIES + 1});
    // With the view root not yet up, the failure has to arrive as an emergency notice instead of a
    // popup.
    view->onStage = false;
    auto done = std::make_shared<int>(0);
    SolitaireCommandsService::getVersion("release", [done] { ++*done; });
    ASSERT_TRUE(runUntil([&] { return !view->emergencies.empty(); }));
    EXPECT_EQ(view->emergencies.front().first, GetVersionCommand::MESSAGE_ID);
    EXPECT_EQ(relay.exchanges().size(), static_cast<std::size_t>(ALL_RETRIES + 1));
    EXPECT_EQ(*done, 0);

    // Answering the notice starts the read again, and only that second run completes.
    view->emergencies.front().second();
    ASSERT_TRUE(runUntil([done] { return *done > 0; }));
    EXPECT_FALSE(SolitaireModel::version()->blob->assetUrl.empty());
    EXPECT_EQ(view->shows, 0);
}

// A login whose token the server refuses ends at the login screen, without a completion.
TEST_F(PlayerDataCommandsTest, RejectedTokenEndsAtLoginWithoutCompletion)
{
    // Each entry wraps a command in the shape of a function that takes the completion, so one loop
    // can run them all; the name marks the failing one in the trace.
    const std::vector<std::pair<std::string, std::function<void(std::function<void()>)>>> commands = {
        {"me data", [](auto done) { SolitaireCommandsService::getMeData(done); }},
        {"wallet read", [](auto done) { SolitaireCommandsService::getCurrency(done); }},
        {"progress read", [](auto done) { SolitaireCommandsService::getAchievements(done); }},
        {"wallet upload",
            [](auto done) { SolitaireCommandsService::postCurrency(SolitaireModel::currency()->blob, done); }},
        {"progress upload",
            [](auto done) { SolitaireCommandsService::postAchievements(SolitaireModel::achievements()->blob, done); }},
    };
    for (const auto& [name, start] : commands) {
        SCOPED_TRACE(name);
        auto ann = account("ann");
        signInWithData(ann);
        // Replaced only after the data has loaded, so the sign-in succeeds and the command under
        // test is the first to meet the refusal.
        SolitaireService::authentication().setAccessToken("not-a-token");
        // The count carries over from pass to pass, so each pass compares with its own starting
        // value.
        const auto logins = view->logins;
        auto done = std::make_shared<int>(0);
        start([done] { ++*done; });
        ASSERT_TRUE(runUntil([&] { return view->logins > logins; }));
        // Gives a late completion or a second login screen the chance to turn up before the counts
        // are checked.
        settle();
        EXPECT_EQ(*done, 0);
        EXPECT_EQ(view->logins, logins + 1);
        EXPECT_FALSE(SolitaireService::authentication().isLoggedIn());
        EXPECT_EQ(view->loading, 0);
        logout();
    }
}

} // namespace
} // namespace quor::solitaire::test
