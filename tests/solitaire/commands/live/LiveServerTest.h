#pragma once

#include "solitaire/commands/service/ServiceCommandView.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/GameServer.h"

namespace quor::testing {
class Relay;
}

namespace quor::solitaire::test {

/// The interface as the server commands see it, recording what they asked of it.
class RecordingCommandView : public ServiceCommandView {
public:
    bool initialized() const override { return onStage; }
    void showPopup(std::shared_ptr<PopupModel> popup) override { popups.push_back(std::move(popup)); }
    void showLoadingAnim() override
    {
        ++shows;
        ++loading;
    }
    void hideLoadingAnim() override
    {
        ++hides;
        loading = std::max(0, loading - 1);
    }
    void gotoLogin() override { ++logins; }
    void showEmergencyPopup(const std::string& message, Callback onDismiss) override
    {
        emergencies.emplace_back(message, std::move(onDismiss));
    }

    bool onStage = true;
    std::vector<std::shared_ptr<PopupModel>> popups;
    int shows = 0;
    int hides = 0;
    /// The busy overlay's count, as the real overlay keeps it.
    int loading = 0;
    int logins = 0;
    std::vector<std::pair<std::string, Callback>> emergencies;
};

/// One account of the server, as its sign-in answered.
struct LiveAccount {
    std::string name;
    std::string id;
    /// "FB_" and the id: the form of user ids in matches.
    std::string userId;
    std::string accessToken;
    std::string expireDate;
};

/// The real game server on a free loopback port over a fresh folder, the game's service pointed
/// at it (directly, or through a misbehaving relay), a profile folder of its own, fresh player
/// models and a recording view. The clock is manual: while nothing is out on the network,
/// runUntil moves it to the next due timer, so that retry waits pass at once and exactly.
/// The client logs every request and reply; at the end no log line of either side may hold a
/// token or a passphrase.
class LiveServerTest : public ::testing::Test {
protected:
    LiveServerTest();
    ~LiveServerTest() override;

    void SetUp() override;
    void TearDown() override;
    /// Before the server is made over folder; a test may change its options here.
    virtual void configure(server::GameServer::Options& /*options*/) { }

    /// Signs the name in on the server (making the account when new); fails the test on refusal.
    LiveAccount account(const std::string& name);
    /// Makes the account the game's login, as a finished sign-in does.
    void loginAs(const LiveAccount& account);
    /// Ends the game's login and replaces the player models, as a sign-out does.
    void logout();

    /// From now on the game reaches the server through a relay, which the test scripts.
    testing::Relay& useRelay();

    /// Runs the game loop's share (transfers, completions, timers) until done() holds or the
    /// real time is up. Idle waits of the manual clock pass at once.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds most = std::chrono::seconds(20));
    /// Runs the loop until nothing is out on the network and no timer is due within seconds of
    /// the manual clock; the clock stands seconds later at most.
    void settle(double seconds = 0);

    /// A direct client of the server, for arranging and checking its state.
    httplib::Client direct() const;
    /// A direct call with the account's login; the reply's body parsed when it is a JSON object
    /// or list, else as a JSON string (a bare id stays a text). Fails the test when the status
    /// is not 200.
    nlohmann::json directCall(const LiveAccount& account, const std::string& method, const std::string& path,
        const std::string& body = "", const std::string& extraQuery = "");

    /// Client log lines that contain text.
    std::size_t logged(const std::string& text) const;
    /// Every client and server log line, for checking that no secret reached them.
    std::vector<std::string> allLogLines() const;

    std::shared_ptr<RecordingCommandView> view;
    std::filesystem::path folder;
    std::unique_ptr<server::GameServer> server;
    std::unique_ptr<testing::Relay> relay;

private:
    /// Tokens and passphrases of the accounts made; no log line may hold one.
    std::vector<std::string> _secrets;
    std::vector<std::string> _clientLog;
    mutable std::mutex _serverLogLock;
    std::vector<std::string> _serverLog;
};

} // namespace quor::solitaire::test
