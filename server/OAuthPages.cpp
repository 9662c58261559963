#include "server/OAuthPages.h"

#include "server/OAuthSettings.h"
#include "server/Secrets.h"
#include "server/SignInPage.h"
#include "server/VersionRecord.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

namespace quor::server {
namespace {
using status::BadRequest;
using status::Unauthorized;

constexpr std::string_view OutOfBand = "urn:ietf:wg:oauth:2.0:oob";
constexpr std::string_view CodeFlowRoot = "o";
constexpr const char* ApprovalPath = "/o/oauth2/approval";
constexpr const char* SuccessPath = "/connect/login_success.html";
constexpr std::string_view PlainHttp = "http://";
constexpr std::string_view LoopbackV6 = "[::1]";
constexpr std::int64_t MsPerSecond = 1000;

std::string percentEncoded(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~')
            out += c;
        else
            out += fmt::format("%{:02X}", byte);
    }
    return out;
}

std::string joined(const std::vector<std::pair<std::string, std::string>>& items)
{
    std::string out;
    for (const auto& [key, value] : items) {
        if (value.empty() && key == "state")
            continue;
        out += (out.empty() ? "" : "&") + key + "=" + percentEncoded(value);
    }
    return out;
}

std::string withQuery(const std::string& address, const std::string& query)
{
    return address + (address.find('?') == std::string::npos ? "?" : "&") + query;
}

bool isAddressText(const std::string& address)
{
    return !address.empty() && address.size() <= OAuthPages::MaxAddressBytes && address.find('#') == std::string::npos
        && std::all_of(address.begin(), address.end(), [](char c) { return c > ' ' && c < '\x7f'; });
}

// "http://127.x.y.z", "http://localhost" or "http://[::1]", with any port and path; nothing may
// hide another host behind them ("http://127.0.0.1.example", "http://localhost@example").
bool isLoopbackHttp(const std::string& address)
{
    if (!address.starts_with(PlainHttp))
        return false;
    const auto rest = std::string_view(address).substr(PlainHttp.size());
    if (rest.starts_with(LoopbackV6)) {
        const auto after = rest.substr(LoopbackV6.size());
        return after.empty() || std::string_view(":/?").find(after.front()) != std::string_view::npos;
    }
    const auto host = rest.substr(0, rest.find_first_of(":/?"));
    if (host == "localhost")
        return true;
    return host.starts_with("127.") && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
    });
}

bool isOwn(const std::string& address, const std::string& base)
{
    return address == base || address.starts_with(base + "/") || address.starts_with(base + "?");
}

std::string field(const RequestTarget& fields, std::string_view key)
{
    auto value = fields.value(key).value_or("");
    return value.size() <= OAuthPages::MaxFieldBytes ? value : std::string();
}

Reply tokenError(int status, const char* error)
{
    return {status, nlohmann::json{{"error", error}}.dump(), "application/json", {{"Cache-Control", "no-store"}}};
}
} // namespace

OAuthPages::OAuthPages(Accounts& accounts, const std::filesystem::path& dataFolder, std::function<std::int64_t()> nowMs)
    : _accounts(accounts), _nowMs(nowMs), _codes(nowMs)
{
    const auto settings = OAuthSettings::read(dataFolder);
    _clientId = settings.clientId;
    _clientSecret = settings.clientSecret;
    _appId = settings.appId;
}

OAuthPages::Request OAuthPages::readRequest(const Call& call, const RequestTarget& fields)
{
    Request request;
    request.flow = call.target.segments().front() == CodeFlowRoot ? Flow::Code : Flow::Token;
    request.clientId = field(fields, "client_id");
    request.redirectUri = field(fields, "redirect_uri");
    request.responseType = field(fields, "response_type");
    request.scope = field(fields, "scope");
    request.state = field(fields, "state");
    return request;
}

std::optional<Reply> OAuthPages::refusal(const Request& request, const std::string& base) const
{
    const auto& expected = request.flow == Flow::Code ? _clientId : _appId;
    if (expected.empty() || request.clientId != expected)
        return Reply::html(BadRequest, SignInPage::notice("Sign-in refused", "This application is not known here."));
    const bool knownType = request.flow == Flow::Code ? request.responseType == "code"
                                                      : request.responseType.empty() || request.responseType == "token";
    if (!knownType)
        return Reply::html(BadRequest, SignInPage::notice("Sign-in refused", "This kind of sign-in is not offered."));
    const auto& address = request.redirectUri;
    const bool allowed = (request.flow == Flow::Code && address == OutOfBand)
        || (request.flow == Flow::Token && address.empty())
        || (isAddressText(address) && (isLoopbackHttp(address) || isOwn(address, base)));
    if (!allowed)
        return Reply::html(BadRequest, SignInPage::notice("Sign-in refused", "The return address is not allowed."));
    return std::nullopt;
}

std::string OAuthPages::action(const Request& request) const
{
    return request.flow == Flow::Code ? "/o/oauth2/auth" : "/dialog/oauth";
}

Reply OAuthPages::form(const Request& request, const std::string& name, const std::string& error) const
{
    const SignInPage::Fields hidden{{"response_type", request.responseType}, {"client_id", request.clientId},
        {"redirect_uri", request.redirectUri}, {"scope", request.scope}, {"state", request.state}};
    return Reply::html(status::Ok, SignInPage::form(action(request), hidden, name, error));
}

Reply OAuthPages::authorizePage(const Call& call, const std::string& base) const
{
    const auto request = readRequest(call, call.target);
    if (auto refused = refusal(request, base))
        return std::move(*refused);
    return form(request, "");
}

Reply OAuthPages::authorize(const Call& call, const std::string& base)
{
    const auto fields = RequestTarget::parse("/?" + call.body);
    if (!fields)
        return Reply::html(BadRequest, SignInPage::notice("Sign-in refused", "The form could not be read."));
    const auto request = readRequest(call, *fields);
    if (auto refused = refusal(request, base))
        return std::move(*refused);
    const auto choice = field(*fields, "action");
    if (choice == "cancel")
        return cancelled(request, base);
    if (choice != "allow")
        return form(request, field(*fields, "name"), "Choose Allow or Cancel.");
    const auto name = field(*fields, "name");
    const auto signedIn = _accounts.signIn(name, fields->value("passphrase").value_or(""));
    switch (signedIn.outcome) {
    case Accounts::Outcome::Invalid:
        return form(request, name, "Enter a name and a passphrase.");
    case Accounts::Outcome::WrongPassphrase:
        return form(request, name, "Wrong name or passphrase.");
    case Accounts::Outcome::TooSoon:
        return form(request, name,
            fmt::format(
                "Too many failed tries: wait {} s.", (signedIn.retryAfter.count() + MsPerSecond - 1) / MsPerSecond));
    case Accounts::Outcome::SignedIn:
    case Accounts::Outcome::Created:
        break;
    }
    return granted(request, signedIn, base);
}

Reply OAuthPages::cancelled(const Request& request, const std::string& base) const
{
    if (request.flow == Flow::Token)
        return Reply::redirect(withQuery(request.redirectUri.empty() ? base + SuccessPath : request.redirectUri,
            joined({{"error", "access_denied"}, {"error_reason", "user_denied"}, {"state", request.state}})));
    const auto reason = joined({{"error", "access_denied"}, {"state", request.state}});
    if (request.redirectUri == OutOfBand)
        return Reply::redirect(withQuery(base + ApprovalPath, reason));
    return Reply::redirect(withQuery(request.redirectUri, reason));
}

Reply OAuthPages::granted(const Request& request, const Accounts::SignIn& signedIn, const std::string& base)
{
    const auto redirect = request.redirectUri.empty() ? base + SuccessPath : request.redirectUri;
    if (request.flow == Flow::Token) {
        const auto seconds = std::max<std::int64_t>(0, (signedIn.expiresMs - _nowMs()) / MsPerSecond);
        return Reply::redirect(redirect + "#"
            + joined({{"access_token", signedIn.accessToken}, {"expires_in", std::to_string(seconds)},
                {"state", request.state}}));
    }
    const auto code = _codes.issue(
        {request.clientId, request.redirectUri, request.scope, signedIn.accessToken, signedIn.expiresMs});
    const auto query = joined({{"code", code}, {"state", request.state}});
    if (request.redirectUri == OutOfBand)
        return Reply::redirect(withQuery(base + ApprovalPath, query));
    return Reply::redirect(withQuery(redirect, query));
}

Reply OAuthPages::token(const Call& call)
{
    const auto fields = RequestTarget::parse("/?" + call.body);
    if (!fields)
        return tokenError(BadRequest, "invalid_request");
    if (field(*fields, "grant_type") != "authorization_code")
        return tokenError(BadRequest, "unsupported_grant_type");
    const auto clientId = field(*fields, "client_id");
    const auto secret = fields->value("client_secret").value_or("");
    if (_clientId.empty() || _clientSecret.empty() || clientId != _clientId
        || !Secrets::sameSecret(secret, _clientSecret))
        return tokenError(Unauthorized, "invalid_client");
    const auto grant = _codes.redeem(field(*fields, "code"));
    if (!grant || grant->clientId != clientId || grant->redirectUri != field(*fields, "redirect_uri"))
        return tokenError(BadRequest, "invalid_grant");
    const auto seconds = std::max<std::int64_t>(0, (grant->tokenExpiresMs - _nowMs()) / MsPerSecond);
    const nlohmann::json record{{"access_token", grant->accessToken}, {"token_type", "Bearer"}, {"expires_in", seconds},
        {"scope", grant->scope}};
    return {status::Ok, record.dump(), "application/json", {{"Cache-Control", "no-store"}}};
}

Reply OAuthPages::approvalPage(const Call& call) const
{
    if (call.target.value("error"))
        return Reply::html(status::Ok, SignInPage::notice("Denied", "You did not allow the sign-in."));
    const auto code = call.target.value("code").value_or("");
    const bool plain = !code.empty() && code.size() <= MaxFieldBytes
        && std::all_of(code.begin(), code.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    if (!plain)
        return Reply::html(BadRequest, SignInPage::notice("Sign-in refused", "There is no code to show."));
    return Reply::html(status::Ok, SignInPage::notice("Success", "Copy this code into the game.", code));
}

Reply OAuthPages::signedInPage() const
{
    return Reply::html(status::Ok, SignInPage::notice("Signed in", "You can go back to the game."));
}

Reply OAuthPages::signOut(const Call& call, const std::string& base) const
{
    const auto next = call.target.value("next").value_or("");
    if (isAddressText(next) && (isLoopbackHttp(next) || isOwn(next, base)))
        return Reply::redirect(next);
    return Reply::html(status::Ok, SignInPage::notice("Signed out", "You are signed out."));
}

} // namespace quor::server
