/*
 * Saves a wallet and a progress blob as an earlier run would, then loads them through a new cache
 * and compares them with what went in. CachedBlobs wraps each blob for storage and turns the
 * loaded value back into its type, so both directions are covered together.
 */
#include "solitaire/model/CachedBlobs.h"
#include "core/platform/CacheTestSupport.h"
#include "engine/serial/Json.h"
#include "solitaire/model/AchievementsBlob.h"
#include "solitaire/model/CurrencyBlob.h"

namespace quor::solitaire {
namespace {

class GuestBlobs : public core::test::CacheFixture {
protected:
    void SetUp() override
    {
        CacheFixture::SetUp();
        // Done in SetUp so that the types are registered before a blob is saved or loaded.
        CachedBlobs::registerWithCache();
    }
};

TEST_F(GuestBlobs, AGuestsWalletAndProgressComeBackFromLocalStorageInTheNextRun)
{
    auto wallet = CurrencyBlob::create(serial::Json::parse(R"({"coins": 120, "gems": {"1": 3, "5": 42}})"));
    auto progress = core::ModelParser::make<AchievementsBlob>(
        serial::Json::parse(R"({"totalWins": 3, "totalGamesPlayed": 7, "tutorials": {"retireAce": true}})"));
    saveInEarlierRun("currency.obj", CachedBlobs::of(std::shared_ptr<const CurrencyBlob>(wallet)));
    saveInEarlierRun("achievements.obj", CachedBlobs::of(std::shared_ptr<const AchievementsBlob>(progress)));

    auto cache = readyCache();
    const auto walletBack = CachedBlobs::currency(loadNow(*cache, "currency.obj"));
    const auto progressBack = CachedBlobs::achievements(loadNow(*cache, "achievements.obj"));

    ASSERT_NE(walletBack, nullptr);
    EXPECT_EQ(walletBack->coins(), 120);
    EXPECT_EQ(walletBack->getGem(CurrencyBlob::GEM_DIAMONDS), 3);
    EXPECT_EQ(walletBack->getGem(CurrencyBlob::GEM_LIVES), 42);
    ASSERT_NE(progressBack, nullptr);
    EXPECT_EQ(progressBack->toJson(), progress->toJson());
    // Looks into the stored file itself, as the class name written there is part of the saved
    // format.
    EXPECT_EQ(decodeFile("currency.obj").asObject().find("qualifiedClassName")->toText(), CachedBlobs::CURRENCY_BLOB);
}

} // namespace
} // namespace quor::solitaire
