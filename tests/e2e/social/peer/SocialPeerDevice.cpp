/*
 * Drives a test phone's push, match, chat and scan commands, and holds the HTTP, frame and input
 * helpers beneath them. A command that talks to the game goes through gameCall, which signs the
 * URL, then send, which turns frames in runUntil until a callback reports the end. Push callbacks
 * append to member lists while those frames turn, and waitForPush reports the lists, so
 * registerPush has to come first. Frames turn only inside a command, so nothing is delivered
 * between two commands.
 */
#include "SocialPeer.h"

#include "app/services/PushNotificationAndroid.h"
#include "engine/io/HttpClient.h"
#include "engine/io/SecureStore.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Runtime.h"
#include "native/push/PushService.h"
#include "native/signon/ServerSignOn.h"
#include "native/signon/SignInPanel.h"
#include "native/webview/WebLocation.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace quor::e2e {

namespace {
using namespace std::chrono_literals;

constexpr auto DeviceWait = 5s;
constexpr auto ReadyWait = 10s;
constexpr auto PushWait = 15s;
constexpr auto ReplyWait = 10s;
/// Further pushes would come within a few polls: this many seconds of the game's clock show none.
constexpr double QuietSeconds = 4;
constexpr double SecondMs = 1000;
constexpr double FrameMs = 16;
constexpr std::chrono::milliseconds HttpWait{2};
constexpr const char* PushStore = "push";
constexpr const char* SenderId = "sender-1";
constexpr const char* DisplayTitle = "Quorvane Solitaire";
constexpr const char* DevicePrefix = "GG_";
// 64 << 20 is 67,108,864 bytes; scan reads a file whole into memory, so this also bounds what one
// file costs.
constexpr std::uintmax_t MostScannedBytes = std::uintmax_t{64} << 20;

nlohmann::json failed(const std::string& why)
{
    return {{"ok", false}, {"error", why}};
}

nlohmann::json replied(const std::optional<io::HttpResponse>& reply)
{
    // No reply leaves only an error, while a reply with a failing status still carries status and
    // body, so a caller can tell a refusal from silence.
    if (!reply)
        return failed("no reply");
    return {{"ok", reply->succeeded()}, {"status", reply->status}, {"body", reply->body}};
}
} // namespace

SocialPeer::Json SocialPeer::registerPush(const Arguments&)
{
    _pushService = create<native::PushService>(_options.serverUrl, io::SecureStore::open(PushStore));
    app::PushGameHooks hooks;
    hooks.enterInvisibleMatch = [this](const std::string& match) { _enteredMatches.push_back(match); };
    hooks.showBanner = [this](const std::string& text) { _banners.push_back(text); };
    // Calls done at once, so the binding goes on without waiting for a poller to wake.
    hooks.wakePoller = [](std::function<void()> done) { done(); };
    _push = create<app::PushNotificationAndroid>(
        SenderId, DisplayTitle, [] {}, true, _pushService, hooks);
    _push->setNotificationReceivedCB([this](const std::string& match, bool) { _pushedMatches.push_back(match); });
    _push->getDeviceId([this](const std::string& id) { _deviceId = id; });
    // The id comes through the callback, possibly some frames later; a non-empty _deviceId is the
    // sign that it has arrived.
    if (!runUntil([this] { return !_deviceId.empty(); }, DeviceWait))
        return failed("the push service did not register");
    const auto added
        = gameCall("PUT", "/me/solitaire/devices/" + native::WebLocation::encode(DevicePrefix + _deviceId));
    if (!added || !added->succeeded())
        return failed("the server did not take the device: " + replied(added).dump());
    // The game is declared ready only after the server has taken the device, so a refusal ends the
    // command before this step.
    _push->readyGame();
    if (!runUntil([this] { return _push->gameReady(); }, ReadyWait))
        return failed("the game never became ready for pushes");
    return {{"ok", true}, {"registered", _push->registered()}};
}

SocialPeer::Json SocialPeer::createMatch(const Arguments& arguments)
{
    // arguments[0] is the command word itself, so two entries mean one operand.
    if (arguments.size() != 2)
        return failed("match FRIEND");
    const auto reply = gameCall("PUT", "/matches/solitaire", "invitedplayer=FB_" + arguments[1]);
    auto answer = replied(reply);
    // Holds the reply's body whatever its status, so it names a match only when ok is true.
    answer["match"] = reply ? reply->body : std::string();
    return answer;
}

SocialPeer::Json SocialPeer::joinMatch(const Arguments& arguments)
{
    if (arguments.size() != 2)
        return failed("join MATCH");
    return replied(gameCall("PUT", "/matches/" + native::WebLocation::encode(arguments[1]) + "/players/me"));
}

SocialPeer::Json SocialPeer::chat(const Arguments& arguments)
{
    if (arguments.size() != 3)
        return failed("chat MATCH WORD");
    return replied(gameCall("PUT",
        "/matches/" + native::WebLocation::encode(arguments[1]) + "/conversation/"
            + native::WebLocation::encode(arguments[2])));
}

SocialPeer::Json SocialPeer::waitForPush(const Arguments&)
{
    if (!_push)
        return failed("push is not registered");
    if (!runUntil([this] { return !_pushedMatches.empty(); }, PushWait))
        return failed("no push arrived");
    // Once the first push is in, 4 * 1000 = 4000 ms more on the game's clock let a duplicate show
    // up in the lists. The real-time bound only keeps a stalled clock from hanging the command;
    // its result is ignored and the lists are answered either way.
    const double quietUntil = Clock::nowMs() + QuietSeconds * SecondMs;
    runUntil([quietUntil] { return Clock::nowMs() >= quietUntil; }, PushWait);
    return {{"ok", true}, {"matches", _pushedMatches}, {"banners", _banners}, {"entered", _enteredMatches},
        {"trayShown", _pushService->shownCount()}};
}

SocialPeer::Json SocialPeer::scan(const Arguments& arguments)
{
    const auto token = accessToken();
    if (token.empty())
        return failed("no token to look for");
    // The token is sought in its encoded form too, because gameCall writes it that way into URLs,
    // where the plain search could miss it.
    const std::vector<std::pair<std::string, std::string>> secrets{
        {"token", token}, {"encoded token", native::WebLocation::encode(token)}, {"device id", _deviceId}};
    auto found = Json::array();
    int files = 0;
    for (std::size_t root = 1; root < arguments.size(); ++root) {
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator
                 walk(arguments[root], std::filesystem::directory_options::skip_permission_denied, error),
             end;
             walk != end; walk.increment(error)) {
            if (error || !walk->is_regular_file())
                continue;
            // An oversized file counts as a finding instead of being passed over, so a clean
            // answer never hides an unread one; it is left out of the files count.
            if (walk->file_size() > MostScannedBytes) {
                found.push_back({{"file", walk->path().string()}, {"what", "too large to scan"}});
                continue;
            }
            ++files;
            std::ifstream in(walk->path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // An empty secret is skipped because find would match it in every file; the device id
            // is empty until registerPush has run.
            for (const auto& [what, secret] : secrets)
                if (!secret.empty() && text.find(secret) != std::string::npos)
                    found.push_back({{"file", walk->path().string()}, {"what", what}});
        }
    }
    // Here ok means that the scan ran; whether a secret turned up is told by found alone.
    return {{"ok", true}, {"files", files}, {"found", found}};
}

std::optional<io::HttpResponse> SocialPeer::gameCall(
    const std::string& method, const std::string& path, const std::string& extraQuery)
{
    io::HttpRequest request;
    // The server takes the login keys first, in this order, as the game sends them.
    request.url = _options.serverUrl + path + "?login_network=FB&access_token="
        + native::WebLocation::encode(accessToken()) + (extraQuery.empty() ? "" : "&" + extraQuery);
    // The game's PUT goes as a POST that names the verb it stands for, as the server expects.
    request.method = method == "PUT" ? "POST" : method;
    if (method == "PUT") {
        request.headers.emplace_back("X-HTTP-Method-Override", "PUT");
        request.body = "";
    }
    return send(std::move(request));
}

// Sends the URL as given, with the request's default method and no token added.
std::optional<io::HttpResponse> SocialPeer::fetch(const std::string& url)
{
    io::HttpRequest request;
    request.url = url;
    return send(std::move(request));
}

std::optional<io::HttpResponse> SocialPeer::send(io::HttpRequest request)
{
    // Shared with the callbacks, not held on the stack, so an answer arriving after the timeout
    // still has somewhere to write once this method has returned.
    auto reply = std::make_shared<std::optional<io::HttpResponse>>();
    auto ended = std::make_shared<bool>(false);
    auto call = io::HttpClient::send(
        std::move(request),
        [reply, ended](const io::HttpResponse& answer) {
            *reply = answer;
            *ended = true;
        },
        [ended](const io::HttpError&) { *ended = true; });
    // The result can be ignored: after an error or a timeout the reply is still empty, which is
    // what the caller gets.
    runUntil([ended] { return *ended; }, ReplyWait);
    return *reply;
}

bool SocialPeer::runUntil(const std::function<bool()>& done, std::chrono::milliseconds most)
{
    const auto deadline = std::chrono::steady_clock::now() + most;
    // The condition is tested before the deadline, so one that already holds succeeds without a
    // frame, and one met by the last frame still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        io::HttpClient::wait(HttpWait);
        io::HttpClient::pump();
        runtime.step(FrameMs);
        // The panel may open and close again within one wait, so a sighting is latched here on
        // each turn.
        if (_device && _device->signInPanel())
            _panelSeen = true;
    }
    return true;
}

void SocialPeer::tap(const std::shared_ptr<OverlayItem>& item)
{
    if (!item)
        return;
    for (const auto kind : {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerUp}) {
        InputEvent event;
        event.kind = kind;
        // Aims at the item's centre and scales overlay units to the window: x 100, width 40 and
        // scale 2 give (100 + 20) * 2 = 240.
        event.x = (item->globalX() + item->width() / 2) * overlay->scale();
        event.y = (item->globalY() + item->height() / 2) * overlay->scale();
        runtime.inject(event);
    }
    runtime.step(FrameMs);
}

void SocialPeer::type(const std::string& text)
{
    InputEvent event;
    event.kind = InputEvent::Kind::Text;
    event.text = text;
    runtime.inject(event);
    runtime.step(FrameMs);
}

void SocialPeer::shot(const std::string& name)
{
    if (_options.shots.empty())
        return;
    std::filesystem::create_directories(_options.shots);
    runtime.requestRedraw();
    // A step of zero draws the requested frame without moving game time, so taking a picture does
    // not disturb what is being tested.
    runtime.step(0);
    const auto file = _options.shots / (_options.name + "-" + name + ".png");
    // A failed picture is only noted on stderr; the command's answer does not change.
    if (const auto failure = runtime.saveScreenshot(file.string()))
        std::fprintf(stderr, "no screenshot %s: %s\n", file.c_str(), failure->c_str());
}

} // namespace quor::e2e
