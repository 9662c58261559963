/*
 * Supplies the wallet and sign-in helpers the player tests share, with local storage that counts
 * saves in place of a real one. Commands run through SolitaireCommandsService, the server's side
 * is read and written with direct calls that bypass the device, and the device's side is read from
 * SolitaireModel.
 */
#include "PlayerDataFixture.h"

#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/model/SolitaireModel.h"

namespace quor::solitaire::test {

void PlayerDataFixture::SetUp()
{
    LiveServerTest::SetUp();
    core::Platform::install(std::make_shared<core::AbstractPlatform>(storage, nullptr, nullptr));
}

void PlayerDataFixture::TearDown()
{
    // The base is torn down while the platform is still installed; clearing it afterwards keeps
    // this storage out of the next test.
    LiveServerTest::TearDown();
    core::Platform::install(nullptr);
}

bool PlayerDataFixture::completes(const std::function<void(std::function<void()>)>& start)
{
    // Shared, since a command that has not completed can still hold the callback after this
    // function returns.
    auto done = std::make_shared<int>(0);
    start([done] { ++*done; });
    const bool came = runUntil([done] { return *done > 0; });
    // Waits on after the first completion, so that a second one is counted too.
    settle();
    EXPECT_LE(*done, 1) << "completed twice";
    return came;
}

void PlayerDataFixture::signInWithData(const LiveAccount& account)
{
    loginAs(account);
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(completes([](auto done) { SolitaireCommandsService::getMeData(done); }));
}

// Reading a field with value() throws on a null result, so callers that do so need a stored wallet
// first.
nlohmann::json PlayerDataFixture::serverWallet(const LiveAccount& account)
{
    const auto reply = directCall(account, "GET", "/me/solitaire/currency");
    const auto text = reply.value("currency", std::string());
    return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
}

void PlayerDataFixture::setServerWallet(const LiveAccount& account, std::int32_t coins)
{
    directCall(account, "POST", "/me/solitaire/currency", nlohmann::json{{"coins", coins}}.dump());
}

std::int32_t PlayerDataFixture::coins() const
{
    return SolitaireModel::currency()->getNumCoins();
}

std::int32_t PlayerDataFixture::baselineCoins() const
{
    const auto& baseline = SolitaireModel::currency()->lastPushedBlob;
    // -1 means that no baseline exists yet, which keeps it apart from an agreed wallet of 0 coins.
    return baseline ? baseline->coins() : -1;
}

} // namespace quor::solitaire::test
