#pragma once

#include "server/Accounts.h"
#include "server/Exchange.h"
#include "server/OAuthCodes.h"

#include <filesystem>
#include <string>

namespace quor::server {

/// The web sign-in of both sign-on panels, as pages of this server and over its accounts (the
/// tokens are those of POST /accounts/sign-in). The authorization-code flow:
///   GET  /o/oauth2/auth?response_type=code&client_id=…&redirect_uri=…&scope=…&state=…
///        the sign-in form (see SignInPage), which posts to the same path. Allow redirects to
///        redirect_uri?code=…&state=…, Cancel to redirect_uri?error=access_denied&state=…; a wrong
///        passphrase shows the form again, status 200, with the reason. With the redirect address
///        "urn:ietf:wg:oauth:2.0:oob" both go to /o/oauth2/approval?code=… (or ?error=…), a page
///        showing the code (or the denial).
///   POST /o/oauth2/token  form grant_type=authorization_code, code, redirect_uri, client_id,
///        client_secret: {"access_token":…,"token_type":"Bearer","expires_in":…,"scope":…}, or 400
///        {"error":"invalid_request"|"invalid_grant"|"unsupported_grant_type"} or 401
///        {"error":"invalid_client"}. A code is good once, for OAuthCodes::Lifetime, for the client
///        and the redirect address it was issued to.
/// The web login of the social network:
///   GET  /dialog/oauth?client_id=<app id>&redirect_uri=…&scope=…&display=touch&state=…
///        the same form; Allow redirects to redirect_uri#access_token=…&expires_in=…&state=…,
///        Cancel to redirect_uri?error=access_denied&error_reason=user_denied&state=…. Without a
///        redirect address it is /connect/login_success.html of this server, a plain page.
///   GET  /dialog/logout?next=…  redirects to next, or shows a signed-out page.
/// A redirect address is this server's own, a plain-HTTP loopback one or, for codes, the "oob" one;
/// any other is refused with a page and no redirect. The client id, its secret and the app id are
/// the "oauth" record of the data folder's settings.json: {"clientId","clientSecret","appId"};
/// a flow whose setting is missing refuses every client. No code, token or passphrase is logged.
class OAuthPages {
public:
    static constexpr std::size_t MaxAddressBytes = 2048;
    static constexpr std::size_t MaxFieldBytes = 1024;

    /// Throws std::runtime_error for a settings file or "oauth" record that cannot be read.
    OAuthPages(Accounts& accounts, const std::filesystem::path& dataFolder, std::function<std::int64_t()> nowMs);

    /// base is this server's address as the caller reached it ("http://host:port").
    Reply authorizePage(const Call& call, const std::string& base) const;
    Reply authorize(const Call& call, const std::string& base);
    Reply token(const Call& call);
    Reply approvalPage(const Call& call) const;
    Reply signedInPage() const;
    Reply signOut(const Call& call, const std::string& base) const;

private:
    enum class Flow { Code, Token };

    struct Request {
        Flow flow = Flow::Code;
        std::string clientId;
        std::string redirectUri;
        std::string responseType;
        std::string scope;
        std::string state;
    };

    static Request readRequest(const Call& call, const RequestTarget& fields);
    /// Why request may not be served (a page, and no redirect), or nothing.
    std::optional<Reply> refusal(const Request& request, const std::string& base) const;
    std::string action(const Request& request) const;
    Reply form(const Request& request, const std::string& name, const std::string& error = "") const;
    Reply cancelled(const Request& request, const std::string& base) const;
    Reply granted(const Request& request, const Accounts::SignIn& signedIn, const std::string& base);

    Accounts& _accounts;
    std::function<std::int64_t()> _nowMs;
    OAuthCodes _codes;
    std::string _clientId;
    std::string _clientSecret;
    std::string _appId;
};

} // namespace quor::server
