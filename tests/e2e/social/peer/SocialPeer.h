#pragma once

#include "support/OverlayStage.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace quor {
class OverlayItem;
namespace core {
class Authentication;
class SocialNetworkMobile;
} // namespace core
namespace native {
class PushService;
class ServerSignOn;
class ServerWebSession;
class SocialWebApi;
} // namespace native
namespace app {
class FacebookSSO;
class PushNotificationAndroid;
} // namespace app
namespace io {
struct HttpRequest;
struct HttpResponse;
} // namespace io
} // namespace quor

namespace quor::e2e {

/// One player's phone in a process of its own: a profile folder, an offscreen window with the
/// overlay, and the game's real sign-on, social network and push bindings against one server.
/// It answers one command at a time with a JSON object; every wait is bounded in real time, and
/// a wait that runs out answers {"ok": false, "error": ...}. Tokens and device ids never appear in
/// an answer: a token is named by its SHA-256 digest only.
class SocialPeer : protected quor::testing::OverlayStage {
public:
    using Json = nlohmann::json;
    using Arguments = std::vector<std::string>;

    struct Options {
        std::string name;
        std::filesystem::path profile;
        std::string serverUrl;
        std::filesystem::path shots;
    };

    explicit SocialPeer(Options options);
    ~SocialPeer();
    SocialPeer(const SocialPeer&) = delete;
    SocialPeer& operator=(const SocialPeer&) = delete;

    /// Opens the window and installs the bindings; the failure, or nothing.
    std::optional<std::string> open();
    /// Runs one command line, such as "score 120"; unknown commands are errors.
    Json run(const std::string& line);

private:
    Json signIn(const Arguments& arguments);
    Json resume(const Arguments& arguments);
    Json friends(const Arguments& arguments);
    Json picture(const Arguments& arguments);
    Json postScore(const Arguments& arguments);
    Json scores(const Arguments& arguments);
    Json sendRequest(const Arguments& arguments);
    Json requests(const Arguments& arguments);
    Json deleteRequest(const Arguments& arguments);
    Json registerPush(const Arguments& arguments);
    Json createMatch(const Arguments& arguments);
    Json joinMatch(const Arguments& arguments);
    Json chat(const Arguments& arguments);
    Json waitForPush(const Arguments& arguments);
    Json scan(const Arguments& arguments);

    /// The sign-in's ending, shared by the first launch and the restart.
    Json awaitSignIn(const std::optional<std::string>& network, bool typeIntoPanel);
    void typeIntoPanel(const std::string& passphrase);
    Json signedInAnswer() const;
    /// A call of the game's REST interface, signed with the session's token; the reply or none.
    std::optional<io::HttpResponse> gameCall(
        const std::string& method, const std::string& path, const std::string& extraQuery = {});
    std::optional<io::HttpResponse> fetch(const std::string& url);
    /// Sends the request and turns frames until it ends; the reply, or none on failure or timeout.
    std::optional<io::HttpResponse> send(io::HttpRequest request);

    /// Turns frames until done, for at most the given real time; whether it is done.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds most);
    void tap(const std::shared_ptr<OverlayItem>& item);
    void type(const std::string& text);
    void shot(const std::string& name);
    std::string accessToken() const;

    Options _options;
    std::shared_ptr<core::Authentication> _session;
    std::shared_ptr<native::ServerSignOn> _device;
    std::shared_ptr<native::ServerWebSession> _web;
    std::shared_ptr<native::SocialWebApi> _api;
    std::shared_ptr<app::FacebookSSO> _sso;
    std::shared_ptr<core::SocialNetworkMobile> _network;
    std::shared_ptr<native::PushService> _pushService;
    std::shared_ptr<app::PushNotificationAndroid> _push;
    std::string _deviceId;
    bool _panelSeen = false;
    std::vector<std::string> _pushedMatches;
    std::vector<std::string> _banners;
    std::vector<std::string> _enteredMatches;
    bool _stageOpen = false;
};

} // namespace quor::e2e
