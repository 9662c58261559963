#include "native/signon/ServerSignOn.h"

#include "engine/io/HttpClient.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/SecureStore.h"
#include "engine/runtime/MainQueue.h"
#include "engine/serial/Json.h"
#include "native/signon/RequestDialogPanel.h"
#include "native/signon/SignInPanel.h"
#include "native/signon/SignOnReplies.h"
#include "native/webview/WebLocation.h"

#include <nlohmann/json.hpp>

namespace quor::native {

namespace {
constexpr int Unauthorized = 401;
constexpr const char* NameKey = "name";
constexpr const char* IdKey = "id";
constexpr const char* TokenKey = "accessToken";
constexpr const char* JsonType = "application/json";
constexpr const char* GameUserPrefix = "FB_";
constexpr const char* RequestDialogType = "apprequests";

} // namespace

ServerSignOn::ServerSignOn(std::string serverUrl, std::weak_ptr<OverlayItem> stage)
    : _serverUrl(std::move(serverUrl)), _stage(std::move(stage))
{
}

void ServerSignOn::onCreate()
{
    _store = io::KeyValueStore::open(StoreName);
    _secrets = io::SecureStore::open(StoreName);
}

void ServerSignOn::onDispose()
{
    for (const auto& call : std::exchange(_calls, {}))
        call->dispose();
    closePanel();
    closeDialog();
    onEvent.removeAll();
}

void ServerSignOn::initFacebook(const std::string&, const std::string&)
{
    log("Signing on with " + _serverUrl);
}

bool ServerSignOn::isSessionOpen() const
{
    return !accessToken().empty();
}

std::string ServerSignOn::accessToken() const
{
    return _secrets ? _secrets->getText(TokenKey) : std::string();
}

void ServerSignOn::login(const std::string&)
{
    auto stage = _stage.lock();
    if (!stage) {
        emit({.type = SignOnEventType::LoginFailed, .errorMessage = "there is nowhere to show the sign-in panel"});
        return;
    }
    closePanel();
    _panel = create<SignInPanel>(_store ? _store->getText(NameKey) : std::string());
    _panel->onSignIn.add(
        *this, bind([this](const std::string& name, const std::string& passphrase) { signIn(name, passphrase); }));
    _panel->onCancel.add(*this, bind([this] {
        closePanel();
        emit({.type = SignOnEventType::LoginCanceled});
    }));
    stage->addChild(_panel);
}

void ServerSignOn::signIn(const std::string& name, const std::string& passphrase)
{
    io::HttpRequest request;
    request.method = "POST";
    request.url = _serverUrl + "/accounts/sign-in";
    request.body = nlohmann::json{{"name", name}, {"passphrase", passphrase}}.dump();
    request.contentType = JsonType;
    request.maxReplyBytes = MaxReplyBytes;
    _panel->setBusy(true);
    keep(io::HttpClient::send(std::move(request),
        bind([this, name](const io::HttpResponse& reply) { onSignedIn(reply, name); }),
        bind([this](const io::HttpError&) {
            if (!_panel)
                return;
            _panel->setBusy(false);
            _panel->showError(Unreachable);
        })));
}

void ServerSignOn::onSignedIn(const io::HttpResponse& reply, const std::string& name)
{
    if (!_panel)
        return;
    _panel->setBusy(false);
    const auto body = nlohmann::json::parse(reply.body, nullptr, false);
    const bool signedIn = reply.succeeded() && body.is_object() && body.contains("accessToken")
        && body["accessToken"].is_string() && body.contains("id") && body["id"].is_string();
    if (!signedIn) {
        _panel->showError(reply.status == Unauthorized ? WrongPassphrase : SignOnReplies::message(reply));
        return;
    }
    if (!_secrets || !_secrets->set(TokenKey, body["accessToken"].get<std::string>())) {
        _panel->showError("This profile cannot keep the sign-in.");
        return;
    }
    if (_store)
        _store->setAll({{NameKey, name}, {IdKey, body["id"].get<std::string>()}});
    closePanel();
    emit({.type = SignOnEventType::LoggedIn});
}

void ServerSignOn::closePanel()
{
    if (auto panel = std::exchange(_panel, nullptr)) {
        panel->removeFromParent();
        panel->dispose();
    }
}

void ServerSignOn::logout()
{
    if (_secrets)
        _secrets->erase(TokenKey);
    emit({.type = SignOnEventType::LoggedOut});
}

std::string ServerSignOn::withToken(const std::string& path, const std::string& query) const
{
    return _serverUrl + path + "?" + (query.empty() ? "" : query + "&")
        + "access_token=" + WebLocation::encode(accessToken());
}

void ServerSignOn::requestMe()
{
    fetch("me", "");
}

void ServerSignOn::requestFriends(const std::string& fields)
{
    fetch("me/friends", WebLocation::formEncode({{"fields", fields}}));
}

void ServerSignOn::fetch(const std::string& graphPath, const std::string& query)
{
    if (!isSessionOpen()) {
        emit({.type = SignOnEventType::RequestFailed, .errorMessage = "not signed in", .graphPath = graphPath});
        return;
    }
    io::HttpRequest request;
    request.url = withToken("/graph/" + graphPath, query);
    request.maxReplyBytes = MaxReplyBytes;
    keep(io::HttpClient::send(std::move(request),
        bind([this, graphPath](const io::HttpResponse& reply) { onGraphReply(graphPath, reply); }),
        bind([this, graphPath](const io::HttpError& error) {
            emit({.type = SignOnEventType::RequestFailed, .errorMessage = error.description, .graphPath = graphPath});
        })));
}

void ServerSignOn::onGraphReply(const std::string& graphPath, const io::HttpResponse& reply)
{
    const auto body = nlohmann::json::parse(reply.body, nullptr, false);
    if (!reply.succeeded() || body.is_discarded()) {
        emit({.type = SignOnEventType::RequestFailed,
            .errorMessage = SignOnReplies::message(reply),
            .graphPath = graphPath});
        return;
    }
    auto people = SignOnReplies::people(body);
    if (graphPath == "me/friends")
        _friends = people;
    SignOnEvent event{.type = SignOnEventType::RawReply, .graphPath = graphPath, .friends = std::move(people)};
    try {
        event.rawData = serial::Json::parse(reply.body);
    } catch (const std::exception& error) {
        log(std::string("an unreadable reply: ") + error.what());
    }
    event.rawText = reply.body;
    emit(std::move(event));
}

std::vector<SignOnFriend> ServerSignOn::recipientsOf(const SignOnRequestDialog& dialog) const
{
    const auto ids = SignOnReplies::ids(dialog.to);
    if (ids.empty())
        return _friends;
    const auto excluded = SignOnReplies::ids(dialog.excludeIds);
    std::vector<SignOnFriend> recipients;
    for (const auto& id : ids) {
        if (std::find(excluded.begin(), excluded.end(), id) != excluded.end())
            continue;
        const auto known = std::find_if(_friends.begin(), _friends.end(), [&id](const auto& f) { return f.id == id; });
        recipients.push_back(known != _friends.end() ? *known : SignOnFriend{id, "", true});
    }
    return recipients;
}

void ServerSignOn::showRequestDialog(const SignOnRequestDialog& dialog)
{
    auto stage = _stage.lock();
    if (!stage) {
        emit({.type = SignOnEventType::DialogFailed,
            .dialogType = RequestDialogType,
            .errorMessage = "there is nowhere to show the dialog"});
        return;
    }
    closeDialog();
    const auto recipients = recipientsOf(dialog);
    _dialog = create<RequestDialogPanel>(dialog.title.value_or("Send a request"), dialog.message, recipients);
    _dialog->onSend.add(*this, bind([this, dialog, recipients] { sendRequests(dialog, recipients); }));
    _dialog->onCancel.add(*this, bind([this] {
        closeDialog();
        emit({.type = SignOnEventType::DialogCanceled, .dialogType = RequestDialogType});
    }));
    stage->addChild(_dialog);
}

void ServerSignOn::sendRequests(const SignOnRequestDialog& dialog, const std::vector<SignOnFriend>& recipients)
{
    closeDialog();
    auto list = nlohmann::json::array();
    for (const auto& person : recipients)
        list.push_back(
            {{"message", dialog.message}, {"to", GameUserPrefix + person.id}, {"data", dialog.data.value_or("")}});
    io::HttpRequest request;
    request.method = "POST";
    request.url
        = _serverUrl + "/me/solitaire/apprequests?login_network=FB&access_token=" + WebLocation::encode(accessToken());
    request.body = list.dump();
    request.contentType = JsonType;
    request.maxReplyBytes = MaxReplyBytes;
    keep(io::HttpClient::send(std::move(request), bind([this](const io::HttpResponse& reply) {
        if (reply.succeeded())
            emit({.type = SignOnEventType::DialogFinished, .dialogType = RequestDialogType});
        else
            emit({.type = SignOnEventType::DialogFailed,
                .dialogType = RequestDialogType,
                .errorMessage = SignOnReplies::message(reply)});
    }),
        bind([this](const io::HttpError& error) {
            emit({.type = SignOnEventType::DialogFailed,
                .dialogType = RequestDialogType,
                .errorMessage = error.description});
        })));
}

void ServerSignOn::closeDialog()
{
    if (auto dialog = std::exchange(_dialog, nullptr)) {
        dialog->removeFromParent();
        dialog->dispose();
    }
}

void ServerSignOn::postPhoto(const std::shared_ptr<display::Bitmap>&, const std::string&)
{
    // The server keeps no pictures of players' games: the post ends as a finished dialog.
    emit({.type = SignOnEventType::DialogFinished, .dialogType = "photo"});
}

void ServerSignOn::requestPublishPermissions(const std::vector<std::string>&)
{
    // Posting on this server needs no permission beyond the sign-in.
    emit({.type
        = isSessionOpen() ? SignOnEventType::PublishPermissionUpdated : SignOnEventType::PublishPermissionFailed});
}

void ServerSignOn::keep(std::shared_ptr<io::HttpCall> call)
{
    std::erase_if(_calls, [](const auto& held) { return held->finished() || held->isDisposed(); });
    _calls.push_back(std::move(call));
}

void ServerSignOn::emit(SignOnEvent event)
{
    MainQueue::later(bind([this, event = std::move(event)] { onEvent.dispatch(event); }));
}

} // namespace quor::native
