/*
 * Plays the authorization service for the web view and OAuth client tests on a loopback HTTP
 * server. Requests are told apart by path and method: the sign-in page, its submitted form, the
 * token endpoint, a redirect to itself, and 404 for the rest. The form carries the request's
 * parameters along in hidden fields, so the only thing kept between requests is the body of the
 * last token request, which a mutex guards because the server and the test use it from different
 * threads.
 */
#pragma once

#include "support/LoopbackHttpServer.h"

#include <atomic>
#include <mutex>
#include <string>

namespace quor::native::testing {

/// A small authorization service on loopback: a sign-in page with a name, a passphrase, Allow
/// and Cancel, which sends the player back to the redirect address with a one-use code or an
/// error, and a token endpoint that trades the code for a token when the secret is right.
class SignInPages {
public:
    static constexpr const char* Passphrase = "open sesame";
    static constexpr const char* Secret = "s3cr3t_s3cr3t_s3cr3t_abc";
    static constexpr const char* Code = "code-4711";
    static constexpr const char* Token = "token-0815";

    SignInPages()
        : _server(
            [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); }, true)
    {
    }

    std::string url() const { return _server.url(); }
    // Gives a copy made under the lock, or an empty string if no token request has come in.
    std::string lastTokenRequest() const
    {
        std::lock_guard lock(_mutex);
        return _lastTokenRequest;
    }

private:
    static std::string page(const httplib::Request& request, const std::string& notice)
    {
        std::string hidden;
        // These three hidden fields come first, which puts the name at index 3 and the passphrase
        // at index 4. The tests address the fields by these numbers.
        for (const auto* name : {"client_id", "redirect_uri", "state"})
            hidden += std::string("<input type=\"hidden\" name=\"") + name + "\" value=\""
                + request.get_param_value(name) + "\">";
        // The title, the style and the script are there to be passed over: a reader should take
        // "Sign in" from the heading and never run the script.
        return "<!DOCTYPE html><html><head><title>ignored</title><style>p{}</style></head><body>"
               "<h1>Sign in</h1><p>Quorvane wants to know who you are.</p>"
            + notice + "<form method=\"post\" action=\"/o/oauth2/auth\">" + hidden
            + "<input type=\"text\" name=\"name\" placeholder=\"Name\">"
              "<input type=\"password\" name=\"passphrase\" placeholder=\"Passphrase\">"
              "<button type=\"submit\" name=\"decision\" value=\"allow\">Allow</button>"
              "<button type=\"submit\" name=\"decision\" value=\"deny\">Cancel</button>"
              "</form><script>document.write('<p>never</p>')</script></body></html>";
    }

    void handle(const httplib::Request& request, httplib::Response& response)
    {
        // The target is the same path again, so a client that follows redirects has to stop by its
        // own limit.
        if (request.path == "/loop") {
            response.status = 302;
            response.set_header("Location", "/loop");
            return;
        }
        if (request.path == "/o/oauth2/auth" && request.method == "GET") {
            response.set_content(page(request, ""), "text/html");
            return;
        }
        if (request.path == "/o/oauth2/auth") {
            // The state goes back as it came, so that the client can match the answer to its
            // request. With state "s1" and a redirect address ending in "/back", this gives
            // "/back?state=s1", to which "&code=code-4711" or the error is added; the redirect
            // address must bring no query of its own.
            const auto back = request.get_param_value("redirect_uri") + "?state=" + request.get_param_value("state");
            // The decision is looked at before the passphrase, so Cancel works with an empty form.
            if (request.get_param_value("decision") != "allow") {
                response.status = 302;
                response.set_header("Location", back + "&error=access_denied");
                return;
            }
            if (request.get_param_value("passphrase") != Passphrase) {
                response.status = 401;
                // The refusal sends the whole form again, hidden fields included, so another try
                // still knows its redirect address and state.
                response.set_content(page(request, "<p class=\"error\">Wrong name or passphrase.</p>"), "text/html");
                return;
            }
            response.status = 302;
            response.set_header("Location", back + "&code=" + Code);
            return;
        }
        if (request.path == "/o/oauth2/token") {
            {
                // The body is stored before any check, so refused requests can be inspected too.
                // The inner block frees the lock before the reply is made.
                std::lock_guard lock(_mutex);
                _lastTokenRequest = request.body;
            }
            if (request.get_param_value("client_secret") != Secret || request.get_param_value("code") != Code) {
                response.status = 400;
                response.set_content(R"({"error":"invalid_grant","error_description":"refused"})", "application/json");
                return;
            }
            response.set_content(std::string(R"({"access_token":")") + Token
                    + R"(","token_type":"Bearer","expires_in":3600,"refresh_token":"r-1","scope":"profile"})",
                "application/json");
            return;
        }
        response.status = 404;
    }

    mutable std::mutex _mutex;
    std::string _lastTokenRequest;
    // Declared last, so it is built after the mutex and the string that its handler uses, and
    // destroyed before them.
    quor::testing::LoopbackHttpServer _server;
};

} // namespace quor::native::testing
