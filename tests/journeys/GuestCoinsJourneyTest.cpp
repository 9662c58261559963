// A guest's wallet, kept on the device, offered to the account at the first sign-in: taken, it
// reaches the server; declined, the account keeps its own.
#include "journeys/JourneyTest.h"

#include "core/platform/CacheFileCodec.h"
#include "solitaire/commands/OfflineRewards.h"
#include "solitaire/model/CachedBlobs.h"
#include "solitaire/model/CurrencyBlob.h"

#include <fstream>

namespace quor::journeys {
namespace {
using solitaire::CommandCheckForOfflineRewards;

constexpr std::int32_t SavedCoins = 750;
constexpr int SavedGem = 1;
constexpr std::int32_t SavedGemCount = 4;
constexpr const char* Profile = "phone";

class GuestCoinsJourney : public JourneyTest {
protected:
    /// Writes the wallet a guest left on the device, as the game itself stores it.
    void seedGuestWallet()
    {
        auto blob = std::make_shared<solitaire::CurrencyBlob>();
        blob->setCoins(SavedCoins);
        blob->setGem(SavedGem, SavedGemCount);
        core::CacheFileCodec codec;
        const auto bytes = codec.encode(solitaire::CachedBlobs::of(blob));
        ASSERT_TRUE(bytes);
        const auto cache = profileFolder(Profile) / "cache";
        std::filesystem::create_directories(cache);
        std::ofstream(cache / CommandCheckForOfflineRewards::CURRENCY_FILE, std::ios::binary) << *bytes;
    }
    std::filesystem::path savedFile() const
    {
        return profileFolder(Profile) / "cache" / CommandCheckForOfflineRewards::CURRENCY_FILE;
    }

    /// Signs in on a robot whose cache is empty: the account's own wallet.
    nlohmann::json accountWallet(const std::string& profile)
    {
        auto& robot = launch(profile);
        act(robot, "sign-in ann ann-passphrase");
        act(robot, "wait " + std::to_string(SettleSeconds));
        auto seen = look(robot);
        EXPECT_EQ(seen["screen"], "newgame");
        EXPECT_EQ(seen["popups"], nlohmann::json::array()) << "no offer without a saved wallet";
        close(robot);
        return seen["wallet"];
    }

    /// Signs in over the saved wallet, answers the offer and returns the wallet shown after it.
    nlohmann::json answerOffer(const std::string& answer)
    {
        seedGuestWallet();
        auto& robot = launch(Profile);
        act(robot, "sign-in ann ann-passphrase");
        act(robot, "wait " + std::to_string(SettleSeconds));
        const auto offer = look(robot);
        EXPECT_TRUE(popupUp(offer, "Popup")) << offer["popups"].dump();
        EXPECT_TRUE(tappable(offer, "Yes"));
        EXPECT_TRUE(tappable(offer, "No"));
        act(robot, "tap " + answer);
        act(robot, "wait " + std::to_string(SettleSeconds));
        auto after = look(robot);
        EXPECT_EQ(after["screen"], "newgame");
        EXPECT_EQ(after["popups"], nlohmann::json::array());
        close(robot);
        return after["wallet"];
    }
};

TEST_F(GuestCoinsJourney, TakenTheyReachTheAccountWithoutTheLives)
{
    const auto before = accountWallet("other");
    const auto taken = answerOffer("Yes");
    ASSERT_TRUE(taken.is_object());
    EXPECT_EQ(taken["coins"], before["coins"].get<int>() + SavedCoins);
    const auto gem = std::to_string(SavedGem);
    EXPECT_EQ(taken["gems"][gem], before["gems"][gem].get<int>() + SavedGemCount);
    EXPECT_EQ(taken["gems"]["5"], before["gems"]["5"]) << "lives are never carried over";
    EXPECT_FALSE(std::filesystem::exists(savedFile())) << "the account holds the saved wallet now";

    // Another phone of the same player reads the wallet from the server.
    EXPECT_EQ(accountWallet("later"), taken);
}

TEST_F(GuestCoinsJourney, DeclinedTheAccountKeepsItsOwnWallet)
{
    const auto before = accountWallet("other");
    const auto declined = answerOffer("No");
    EXPECT_EQ(declined, before);
    EXPECT_EQ(accountWallet("later"), before);
}

} // namespace
} // namespace quor::journeys
