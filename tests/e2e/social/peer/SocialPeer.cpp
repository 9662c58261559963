/*
 * Acts as one player's phone, turning text commands into calls on the game's social code and the
 * outcomes into JSON. open sets up the stage, the sign-on provider, the web session and the
 * network objects, and must succeed before run is used. run picks a handler by the first word;
 * typically a handler starts an asynchronous call, waits in runUntil for its callback to fill a
 * shared slot, and answers from that slot. Sign-in and the request dialog are worked through
 * simulated taps and typing. The destructor undoes the global registrations before it disposes of
 * the objects.
 */
#include "SocialPeer.h"

#include "app/services/FacebookSSO.h"
#include "app/services/PushNotificationAndroid.h"
#include "core/platform/PlatformConstants.h"
#include "core/service/Authentication.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/social/SocialNetworkMobile.h"
#include "core/social/SocialNetworkUser.h"
#include "core/social/auth/FacebookSignInPanel.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Paths.h"
#include "engine/runtime/Clock.h"
#include "engine/serial/Json.h"
#include "native/push/PushService.h"
#include "native/signon/FacebookWebSession.h"
#include "native/signon/RequestDialogPanel.h"
#include "native/signon/ServerSignOn.h"
#include "native/signon/ServerWebSession.h"
#include "native/signon/SignInPanel.h"
#include "native/socialweb/SocialWebApi.h"
#include "native/widgets/OverlayButton.h"
#include "native/widgets/OverlayTextField.h"

#include <SDL_image.h>
#include <array>
#include <map>
#include <openssl/evp.h>
#include <sstream>

namespace quor::e2e {

namespace {
using namespace std::chrono_literals;

constexpr auto PanelWait = 5s;
constexpr auto ReplyWait = 10s;
constexpr const char* AppId = "app-1";
constexpr const char* RequestTitle = "A gift for you";
constexpr const char* StorageDomain = "solitaire";
const display::Rectangle Screen{
    0, 0, quor::testing::OverlayStage::PhoneWidthPoints, quor::testing::OverlayStage::PhoneHeightPoints};
constexpr std::array<unsigned char, 8> PngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

nlohmann::json failed(const std::string& why)
{
    return {{"ok", false}, {"error", why}};
}

nlohmann::json asJson(const serial::Value& value)
{
    // Exceptions are off here, so text that does not parse gives a discarded value and does not
    // throw out of a callback.
    return nlohmann::json::parse(serial::Json::write(value), nullptr, false);
}

// Lets an answer identify a token without containing it: equal tokens give equal digests. A failed
// digest gives an empty string.
std::string sha256(const std::string& text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        return {};
    static constexpr const char* Hex = "0123456789abcdef";
    constexpr unsigned HighNibble = 4;
    constexpr unsigned LowMask = 0xf;
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        // Each byte becomes two digits, the high half first: 0x2f gives Hex[2] and Hex[15], so
        // "2f".
        out += Hex[digest[i] >> HighNibble];
        out += Hex[digest[i] & LowMask];
    }
    return out;
}

// Puts back together an argument that was split at blanks: the words of "signin ann's long
// passphrase" from index 1 give "ann's long passphrase". A run of several blanks comes back as
// one.
std::string joined(const SocialPeer::Arguments& words, std::size_t from)
{
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i)
        text += (text.empty() ? "" : " ") + words[i];
    return text;
}

/// The button with this caption somewhere under item.
std::shared_ptr<native::OverlayButton> buttonUnder(const std::shared_ptr<OverlayItem>& item, const std::string& caption)
{
    // Checks the item itself and then its children, depth first, so the first match in child order
    // wins. The item must not be null; the result is null when no button has the caption.
    if (auto button = std::dynamic_pointer_cast<native::OverlayButton>(item); button && button->caption() == caption)
        return button;
    for (const auto& child : item->children())
        if (auto found = buttonUnder(child, caption))
            return found;
    return nullptr;
}
} // namespace

SocialPeer::SocialPeer(Options options) : _options(std::move(options))
{
}

SocialPeer::~SocialPeer()
{
    // The provider's lambda captures this object, so it has to be withdrawn before the object
    // goes. The two shared pointers below are dropped from their global places for the same
    // reason, before their objects are disposed.
    native::SignOnExtension::provider() = nullptr;
    native::FacebookWebSession::instance() = nullptr;
    core::QuorvaneServiceLocator::quorvaneFacebookUtils() = nullptr;
    // The list holds a second reference to each object during the loop. Entries may be null, since
    // _device, for one, exists only after the provider was called.
    const std::vector<std::shared_ptr<Object>> held{_push, _pushService, _sso, _device, _web};
    for (const auto& each : held)
        if (each)
            each->dispose();
    // The stage closes last because the device was created on its overlay root. The flag is false
    // when openStage failed, so a stage that never opened is not closed.
    if (_stageOpen)
        closeStage();
}

std::optional<std::string> SocialPeer::open()
{
    io::Paths::setData(_options.profile);
    Clock::setManual(true);
    if (auto failure = openStage(1))
        return failure;
    _stageOpen = true;
    core::PlatformConstants::setAppId(AppId);
    // This only registers how to make the device. _device stays null until the social code asks
    // for a provider, which is why signIn checks the pointer while it waits for the panel.
    native::SignOnExtension::provider() = [this] {
        _device = create<native::ServerSignOn>(_options.serverUrl, overlay->root());
        return _device;
    };
    _web = create<native::ServerWebSession>(_options.serverUrl);
    native::FacebookWebSession::instance() = _web;
    _sso = create<app::FacebookSSO>(AppId);
    core::QuorvaneServiceLocator::quorvaneFacebookUtils() = _sso;
    _api = std::make_shared<native::SocialWebApi>(_options.serverUrl);
    // The panel factory takes the overlay root, so the network can be made only after the stage is
    // open.
    _network = std::make_shared<core::SocialNetworkMobile>(_api, core::FacebookSignInPanel::factory(overlay->root()));
    _session = std::make_shared<core::Authentication>(StorageDomain);
    return std::nullopt;
}

SocialPeer::Json SocialPeer::run(const std::string& line)
{
    using Handler = Json (SocialPeer::*)(const Arguments&);
    static const std::map<std::string, Handler> handlers{
        {"signin", &SocialPeer::signIn},
        {"resume", &SocialPeer::resume},
        {"friends", &SocialPeer::friends},
        {"picture", &SocialPeer::picture},
        {"score", &SocialPeer::postScore},
        {"scores", &SocialPeer::scores},
        {"request", &SocialPeer::sendRequest},
        {"requests", &SocialPeer::requests},
        {"delete", &SocialPeer::deleteRequest},
        {"register-push", &SocialPeer::registerPush},
        {"match", &SocialPeer::createMatch},
        {"join", &SocialPeer::joinMatch},
        {"chat", &SocialPeer::chat},
        {"wait-push", &SocialPeer::waitForPush},
        {"scan", &SocialPeer::scan},
    };
    std::istringstream words(line);
    Arguments arguments;
    for (std::string word; words >> word;)
        arguments.push_back(word);
    // A line of nothing but blanks yields no words, and front() below needs at least one.
    if (arguments.empty())
        return failed("an empty command");
    const auto handler = handlers.find(arguments.front());
    if (handler == handlers.end())
        return failed("unknown command " + arguments.front());
    // The command word stays at index 0, so the handlers' size checks count it: a command with one
    // operand has size 2.
    return (this->*handler->second)(arguments);
}

SocialPeer::Json SocialPeer::signIn(const Arguments& arguments)
{
    if (arguments.size() < 2)
        return failed("signin PASSPHRASE");
    // The slot has three states: no value while the sign-in runs, an empty string for success, and
    // otherwise the error text. It is shared with the callback, which may still fire after a
    // timeout has made this method return and would then write to a dead local variable.
    auto ending = std::make_shared<std::optional<std::string>>();
    _network->init(std::string("FB"), _session, Screen, nullptr,
        [ending](std::shared_ptr<core::Authentication> session, std::optional<std::string> error) {
            *ending = session ? std::string() : error.value_or("no session");
        });
    // The panel comes up only while the network is signing in, so it is awaited after init; its
    // wait is separate from the one for the result.
    if (!runUntil([this] { return _device && _device->signInPanel(); }, PanelWait))
        return failed("no sign-in panel came up");
    typeIntoPanel(joined(arguments, 1));
    if (!runUntil([ending] { return ending->has_value(); }, ReplyWait))
        return failed("the sign-in did not end");
    if (!ending->value().empty())
        return failed("the sign-in failed: " + ending->value());
    return signedInAnswer();
}

void SocialPeer::typeIntoPanel(const std::string& passphrase)
{
    const auto panel = _device->signInPanel();
    // Typing goes to the field tapped last, so each tap has to come before its text. The picture
    // is taken once both fields are filled and before the button sends them off.
    tap(panel->nameField());
    type(_options.name);
    tap(panel->passphraseField());
    type(passphrase);
    shot("signin");
    tap(panel->signInButton());
}

SocialPeer::Json SocialPeer::resume(const Arguments&)
{
    auto ending = std::make_shared<std::optional<std::string>>();
    // Passing no network name, where signIn passes "FB", asks for the stored session. No panel is
    // awaited or filled in, and panelShown in the answer tells whether one appeared.
    _network->init(std::nullopt, _session, Screen, nullptr,
        [ending](std::shared_ptr<core::Authentication> session, std::optional<std::string> error) {
            *ending = session ? std::string() : error.value_or("no session");
        });
    if (!runUntil([ending] { return ending->has_value(); }, ReplyWait))
        return failed("the stored session did not sign in");
    if (!ending->value().empty())
        return failed("the stored session failed: " + ending->value());
    return signedInAnswer();
}

SocialPeer::Json SocialPeer::signedInAnswer() const
{
    // Without a token the answer has ok set to false, even though the sign-in callback reported
    // success. The token itself appears only as its digest.
    const auto token = accessToken();
    return {{"ok", !token.empty()}, {"id", _session->uid()}, {"network", _session->loginNetwork().value_or("")},
        {"name", _sso->fbName().value_or("")}, {"digest", sha256(token)}, {"panelShown", _panelSeen},
        {"connected", _network->connected()}};
}

SocialPeer::Json SocialPeer::friends(const Arguments&)
{
    // No value means still waiting; true and false are the two callbacks. Below, the first star
    // goes through the shared pointer and the second through the optional.
    auto outcome = std::make_shared<std::optional<bool>>();
    _network->initFriends([outcome] { *outcome = true; }, [outcome] { *outcome = false; });
    if (!runUntil([outcome] { return outcome->has_value(); }, ReplyWait))
        return failed("the friend list did not arrive");
    if (!**outcome)
        return failed("the friend list failed");
    auto list = Json::array();
    // A missing friend list counts as an empty one. hasPicture is true when the address differs
    // from the built-in default picture.
    for (const auto& person : _network->getFriends().value_or(core::ISocialNetworkInterface::Users{}))
        list.push_back({{"id", person->id}, {"name", person->name}, {"installed", person->appInstalledByUser},
            {"hasPicture", person->getSmallPic() != core::SocialNetworkUser::DEFAULT_PIC()}});
    return {{"ok", true}, {"friends", list}};
}

SocialPeer::Json SocialPeer::picture(const Arguments& arguments)
{
    if (arguments.size() != 2)
        return failed("picture FRIEND");
    const auto person = _network->getFriend(arguments[1]);
    const auto reply = fetch(person->getSmallPic());
    if (!reply)
        return failed("the picture did not arrive");
    const auto& bytes = reply->body;
    // The size check keeps std::equal from reading past a short reply. The cast is needed where
    // char is signed: the byte 0x89 would read as -119 there and never equal 137.
    const bool signed_ = bytes.size() > PngSignature.size()
        && std::equal(PngSignature.begin(), PngSignature.end(), bytes.begin(),
            [](unsigned char want, char got) { return want == static_cast<unsigned char>(got); });
    // The final 1 makes SDL_image close the memory reader, whether or not decoding succeeds. The
    // reader only borrows the bytes, so reply has to stay alive until the call returns.
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!decoded)
        return failed(std::string("the picture does not decode: ") + IMG_GetError());
    Json answer{
        {"ok", true}, {"url", person->getSmallPic()}, {"png", signed_}, {"width", decoded->w}, {"height", decoded->h}};
    // The width and height were copied into the answer above, so the surface can be freed here.
    SDL_FreeSurface(decoded);
    return answer;
}

SocialPeer::Json SocialPeer::postScore(const Arguments& arguments)
{
    if (arguments.size() != 2)
        return failed("score POINTS");
    // The slot holds a complete answer, so the callback decides between success and failure and
    // the code after the wait only passes it on.
    auto outcome = std::make_shared<std::optional<Json>>();
    _network->postScore(std::stoi(arguments[1]), [outcome](const serial::Value&, const serial::Value& failure) {
        *outcome = failure.isNullish() ? Json{{"ok", true}} : failed(serial::Json::write(failure));
    });
    if (!runUntil([outcome] { return outcome->has_value(); }, ReplyWait))
        return failed("the score post did not end");
    return **outcome;
}

SocialPeer::Json SocialPeer::scores(const Arguments&)
{
    auto outcome = std::make_shared<std::optional<bool>>();
    _network->readFriendsScores([outcome](bool read) { *outcome = read; });
    if (!runUntil([outcome] { return outcome->has_value(); }, ReplyWait))
        return failed("the scores did not arrive");
    auto list = Json::object();
    // The reply to readFriendsScores carries just a flag; the points are read from the friend
    // objects themselves. Without a friend list the result is an empty object.
    for (const auto& person : _network->getFriends().value_or(core::ISocialNetworkInterface::Users{}))
        list[person->id] = person->score;
    return {{"ok", **outcome}, {"scores", list}};
}

SocialPeer::Json SocialPeer::sendRequest(const Arguments& arguments)
{
    // Four words are the least: the command, the friend, the data and one word of message. For
    // "request 7 gift:5 A gift", arguments[2] is "gift:5" and joined from 3 gives "A gift".
    if (arguments.size() < 4)
        return failed("request FRIEND DATA MESSAGE");
    auto ending = std::make_shared<std::optional<Json>>();
    // Listening starts before the dialog is shown, so an early ending is not missed. Events of
    // other types leave the slot empty and the wait goes on.
    auto listening = _device->onEvent.add([ending](const native::SignOnEvent& event) {
        if (event.type == native::SignOnEventType::DialogFinished)
            *ending = Json{{"ok", true}};
        else if (event.type == native::SignOnEventType::DialogFailed)
            *ending = failed(event.errorMessage);
    });
    _sso->showFacebookRequestDialog(joined(arguments, 3), std::string(RequestTitle), arguments[2], std::nullopt,
        app::FacebookSSO::Texts{arguments[1]});
    if (!runUntil([this] { return _device->requestDialog() != nullptr; }, PanelWait)) {
        listening.disconnect();
        return failed("no request dialog came up");
    }
    // The lines are read before Send is tapped, since the dialog may be gone once it has finished.
    const auto lines = _device->requestDialog()->lines();
    shot("request");
    tap(buttonUnder(_device->requestDialog(), "Send"));
    const bool ended = runUntil([ending] { return ending->has_value(); }, ReplyWait);
    // The result of the wait is kept first so that the listener is disconnected after a timeout as
    // well as after an ending.
    listening.disconnect();
    if (!ended)
        return failed("the request dialog did not end");
    auto answer = **ending;
    answer["lines"] = lines;
    return answer;
}

SocialPeer::Json SocialPeer::requests(const Arguments&)
{
    auto outcome = std::make_shared<std::optional<Json>>();
    // The callback gets a result and a failure together; a nullish failure means success, and only
    // then is the result used.
    _network->getAllRequests("", [outcome](const serial::Value& result, const serial::Value& failure) {
        *outcome = failure.isNullish() ? Json{{"ok", true}, {"requests", asJson(result)}}
                                       : failed(serial::Json::write(failure));
    });
    if (!runUntil([outcome] { return outcome->has_value(); }, ReplyWait))
        return failed("the requests did not arrive");
    return **outcome;
}

SocialPeer::Json SocialPeer::deleteRequest(const Arguments& arguments)
{
    if (arguments.size() != 2)
        return failed("delete REQUEST");
    auto outcome = std::make_shared<std::optional<Json>>();
    _network->deleteRequest(arguments[1], [outcome](const serial::Value& result, const serial::Value& failure) {
        *outcome = failure.isNullish() ? Json{{"ok", true}, {"result", asJson(result)}}
                                       : failed(serial::Json::write(failure));
    });
    if (!runUntil([outcome] { return outcome->has_value(); }, ReplyWait))
        return failed("the deletion did not end");
    return **outcome;
}

std::string SocialPeer::accessToken() const
{
    // There is no session before open has run. An empty string means no token, which
    // signedInAnswer reports as a failure.
    return _session ? _session->accessToken().value_or("") : std::string();
}

} // namespace quor::e2e
