// A guest's first launch; signing in, coming back, signing out and another player signing in;
// and a client that the server says is too old to play.
#include "journeys/JourneyTest.h"

#include <fstream>

namespace quor::journeys {
namespace {
constexpr const char* UpdateNotice = "There is a new version of the game, please update !";
// Above any client this game will ever be: the server turns every platform away.
constexpr int FutureClientVersion = 99999;

class AccountJourneys : public JourneyTest {
protected:
    /// From any screen with the lower bar: options, settings and the account tab.
    nlohmann::json openAccountTab(RobotProcess& robot)
    {
        act(robot, "tap optionsButton");
        act(robot, "wait 1");
        act(robot, "tap Settings");
        act(robot, "wait " + std::to_string(SettleSeconds));
        EXPECT_EQ(look(robot)["screen"], "settings");
        act(robot, "tap tab2");
        act(robot, "wait 1");
        return look(robot);
    }
    /// The account id the account tab shows.
    static std::string accountId(const nlohmann::json& accountTab)
    {
        const auto id = widget(accountTab, "faceBookId");
        return id ? id->value("text", "") : "";
    }
    /// Signs out from the account tab; the account id it showed.
    std::string signOut(RobotProcess& robot)
    {
        const auto account = openAccountTab(robot);
        EXPECT_TRUE(tappable(account, "facebookLogoutButton")) << account.dump();
        act(robot, "tap facebookLogoutButton");
        act(robot, "wait " + std::to_string(SettleSeconds));
        return accountId(account);
    }
    void expectSignedInNewGame(const nlohmann::json& seen)
    {
        EXPECT_EQ(seen["screen"], "newgame");
        EXPECT_FALSE(seen["busy"].get<bool>());
        EXPECT_EQ(seen["popups"], nlohmann::json::array()) << "nothing stays up over the new-game screen";
        EXPECT_TRUE(tappable(seen, "randomMatchupButton"));
        EXPECT_TRUE(tappable(seen, "singlePlayerButton"));
        EXPECT_GE(coins(seen), 0) << "a wallet is shown";
    }
};

TEST_F(AccountJourneys, AGuestsFirstLaunchOffersSignInAndPlaysOn)
{
    auto& robot = launch("guest");
    const auto login = look(robot);
    EXPECT_EQ(login["screen"], "login");
    EXPECT_EQ(login["popups"], nlohmann::json::array());
    EXPECT_TRUE(tappable(login, "facebookAuthButton"));
    EXPECT_TRUE(tappable(login, "skipButton"));
    ASSERT_TRUE(widget(login, "versionLabel"));
    EXPECT_FALSE(widget(login, "versionLabel")->value("text", "").empty());

    act(robot, "tap skipButton");
    act(robot, "wait " + std::to_string(SettleSeconds));
    const auto newGame = look(robot);
    expectSignedInNewGame(newGame);
    EXPECT_EQ(coins(newGame), 0);
    // The match-list poller runs while the screen is up; a guest's list must read cleanly.
    act(robot, "wait 3");
    close(robot);
}

TEST_F(AccountJourneys, ASignInLastsARestartUntilSignOutThenAnotherPlayerSignsIn)
{
    auto& first = launch("phone");
    act(first, "sign-in ann ann-passphrase");
    act(first, "wait " + std::to_string(SettleSeconds));
    expectSignedInNewGame(look(first));

    auto& again = restart(first, "phone");
    const auto back = look(again);
    expectSignedInNewGame(back);

    const auto annId = signOut(again);
    EXPECT_FALSE(annId.empty());
    // The login screen's second showing in a run opens the sign-on panel by itself.
    const auto signedOut = look(again);
    EXPECT_EQ(signedOut["screen"], "login");
    EXPECT_TRUE(popupUp(signedOut, "SignInPanel")) << signedOut["popups"].dump();
    act(again, "tap Cancel");
    act(again, "wait 1");
    const auto cancelled = look(again);
    EXPECT_EQ(cancelled["popups"], nlohmann::json::array());
    EXPECT_TRUE(tappable(cancelled, "facebookAuthButton"));
    EXPECT_TRUE(tappable(cancelled, "skipButton"));

    act(again, "sign-in bob bob-passphrase");
    act(again, "wait " + std::to_string(SettleSeconds));
    expectSignedInNewGame(look(again));

    // Bob is remembered now, not Ann: a restart lands signed in without the login screen.
    auto& last = restart(again, "phone");
    expectSignedInNewGame(look(last));
    const auto bobId = accountId(openAccountTab(last));
    EXPECT_FALSE(bobId.empty());
    EXPECT_NE(bobId, annId);
    close(last);
}

TEST_F(AccountJourneys, AnOutdatedClientIsToldToUpdateAndLoadsNothingElse)
{
    std::filesystem::create_directories(serverFolder());
    nlohmann::json version = nlohmann::json::object();
    for (const auto* key : {"minClientVersion", "minClientVersion_g", "minClientVersion_k", "minClientVersion_w"})
        version[key] = FutureClientVersion;
    std::ofstream(serverFolder() / "settings.json") << nlohmann::json{{"version", version}}.dump();

    auto& robot = launch("old");
    act(robot, "wait " + std::to_string(SettleSeconds));
    const auto seen = look(robot);
    EXPECT_TRUE(popupUp(seen, "EmergencyPopup")) << seen["popups"].dump();
    EXPECT_TRUE(widget(seen, UpdateNotice)) << "the notice shows its text";
    EXPECT_NE(seen["screen"], "login");
    EXPECT_NE(seen["screen"], "newgame");
    EXPECT_FALSE(widget(seen, "skipButton"));
    EXPECT_FALSE(widget(seen, "optionsButton"));
    close(robot);
}

} // namespace
} // namespace quor::journeys
