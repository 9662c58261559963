#include "ServerFixture.h"

#include "server/OAuthCodes.h"
#include "server/RequestTarget.h"

#include <fmt/core.h>

#include <fstream>

namespace quor::server::test {
namespace {

constexpr const char* ClientId = "game-client";
constexpr const char* ClientSecret = "Secret_of_the_client_024";
constexpr const char* AppId = "4242";
constexpr const char* Redirect = "http://127.0.0.1:40001/signed-in";

std::string percent(const std::string& value)
{
    std::string out;
    for (const char c : value)
        out += std::isalnum(static_cast<unsigned char>(c)) ? std::string(1, c)
                                                           : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    return out;
}

std::string formEncoded(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string out;
    for (const auto& [key, value] : fields)
        out += (out.empty() ? "" : "&") + key + "=" + percent(value);
    return out;
}

// The value of key in the query or fragment of a redirect address.
std::string itemOf(const std::string& address, const std::string& key)
{
    const auto start = address.find_first_of("?#");
    if (start == std::string::npos)
        return "";
    const auto items = RequestTarget::parse("/?" + address.substr(start + 1));
    return items ? items->value(key).value_or("") : "";
}

class OAuthPagesTest : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        std::ofstream(_data / "settings.json")
            << nlohmann::json{{"oauth", {{"clientId", ClientId}, {"clientSecret", ClientSecret}, {"appId", AppId}}}}
                   .dump();
        restart();
    }

    static std::string authorizeQuery(const std::string& redirect = Redirect, const std::string& client = ClientId)
    {
        return "/o/oauth2/auth?"
            + formEncoded({{"response_type", "code"}, {"client_id", client}, {"redirect_uri", redirect},
                {"scope", "profile"}, {"state", "xyz"}});
    }

    // Posts the sign-in form as the web view does, after the page was shown.
    httplib::Result submit(const std::string& path, const std::string& action, const std::string& name = "ada",
        const std::string& passphrase = "pass", const std::string& redirect = Redirect)
    {
        const bool codes = path.starts_with("/o/");
        return client().Post(path,
            formEncoded({{"response_type", codes ? "code" : ""}, {"client_id", codes ? ClientId : AppId},
                {"redirect_uri", redirect}, {"scope", "profile"}, {"state", "xyz"}, {"name", name},
                {"passphrase", passphrase}, {"action", action}}),
            "application/x-www-form-urlencoded");
    }

    std::string codeFor(const std::string& name, const std::string& passphrase = "pass")
    {
        const auto reply = submit("/o/oauth2/auth", "allow", name, passphrase);
        EXPECT_EQ(reply->status, 302) << reply->body;
        const auto location = reply->get_header_value("Location");
        EXPECT_TRUE(location.starts_with(std::string(Redirect) + "?")) << location;
        EXPECT_EQ(itemOf(location, "state"), "xyz");
        return itemOf(location, "code");
    }

    httplib::Result exchange(const std::string& code, const std::string& secret = ClientSecret,
        const std::string& redirect = Redirect, const std::string& grant = "authorization_code")
    {
        return client().Post("/o/oauth2/token",
            formEncoded({{"grant_type", grant}, {"code", code}, {"redirect_uri", redirect}, {"client_id", ClientId},
                {"client_secret", secret}}),
            "application/x-www-form-urlencoded");
    }

    int dataStatus(const std::string& token) { return client().Get(withLogin("/me/solitaire/data", token))->status; }
};

TEST_F(OAuthPagesTest, TheCodeFlowSignsInAndItsCodeBuysTheAccountsTokenOnce)
{
    const auto existing = player("ada");
    const auto page = client().Get(authorizeQuery());
    ASSERT_EQ(page->status, 200) << page->body;
    EXPECT_NE(page->body.find(R"(<input type="password" name="passphrase">)"), std::string::npos);
    EXPECT_NE(page->body.find(R"(<input type="hidden" name="state" value="xyz">)"), std::string::npos);
    EXPECT_NE(page->body.find(R"(value="cancel">Cancel</button>)"), std::string::npos);

    const auto code = codeFor("ada");
    ASSERT_FALSE(code.empty());
    const auto reply = exchange(code);
    ASSERT_EQ(reply->status, 200) << reply->body;
    const auto record = nlohmann::json::parse(reply->body, nullptr, false);
    EXPECT_EQ(record.value("token_type", ""), "Bearer");
    EXPECT_GT(record.value("expires_in", 0), 0);
    const auto token = record.value("access_token", "");
    EXPECT_EQ(dataStatus(token), 200);
    EXPECT_NE(token, existing.token);
    ASSERT_EQ(
        client().Post(withLogin("/me/solitaire/currency", existing.token), R"({"coins":7})", "text/plain")->status,
        200);
    EXPECT_NE(client().Get(withLogin("/me/solitaire/currency", token))->body.find("coins"), std::string::npos)
        << "the token is not of the account that signed in";

    EXPECT_EQ(exchange(code)->status, 400) << "a code was redeemed twice";
}

TEST_F(OAuthPagesTest, TheTokenEndpointRefusesWhatDoesNotMatchTheCode)
{
    struct Case {
        const char* what;
        std::string secret;
        std::string redirect;
        std::string grant;
        int status;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"wrong secret", "Secret_of_the_client_025", Redirect, "authorization_code", 401, "invalid_client"},
        {"no secret", "", Redirect, "authorization_code", 401, "invalid_client"},
        {"other redirect", ClientSecret, "http://127.0.0.1:40002/x", "authorization_code", 400, "invalid_grant"},
        {"other grant", ClientSecret, Redirect, "password", 400, "unsupported_grant_type"},
    };
    for (const auto& c : cases) {
        const auto reply = exchange(codeFor("ada"), c.secret, c.redirect, c.grant);
        EXPECT_EQ(reply->status, c.status) << c.what;
        EXPECT_EQ(nlohmann::json::parse(reply->body, nullptr, false).value("error", ""), c.error) << c.what;
    }
    EXPECT_EQ(exchange("not-a-code")->status, 400);

    const auto code = codeFor("ada");
    ASSERT_EQ(exchange(code, "Secret_of_the_client_025")->status, 401);
    EXPECT_EQ(exchange(code)->status, 200) << "a stranger's guess at the secret spent the code";

    const auto late = codeFor("ada");
    _nowMs += OAuthCodes::Lifetime.count();
    EXPECT_EQ(exchange(late)->status, 400) << "an expired code bought a token";
}

TEST_F(OAuthPagesTest, AWrongPassphraseShowsTheFormAgainAndCancelRedirectsAccessDenied)
{
    player("ada");
    const auto wrong = submit("/o/oauth2/auth", "allow", "ada", "not it");
    EXPECT_EQ(wrong->status, 200);
    EXPECT_FALSE(wrong->has_header("Location"));
    EXPECT_NE(wrong->body.find(R"(<p class="error">Wrong name or passphrase.</p>)"), std::string::npos);
    EXPECT_NE(wrong->body.find(R"(<input type="text" name="name" value="ada">)"), std::string::npos);

    const auto cancel = submit("/o/oauth2/auth", "cancel");
    ASSERT_EQ(cancel->status, 302);
    const auto location = cancel->get_header_value("Location");
    EXPECT_EQ(itemOf(location, "error"), "access_denied");
    EXPECT_EQ(itemOf(location, "state"), "xyz");
    EXPECT_TRUE(itemOf(location, "code").empty());
}

TEST_F(OAuthPagesTest, UnknownClientsAndForeignAddressesGetAPageAndNoRedirect)
{
    for (const auto* address : {"http://example.com/cb", "https://127.0.0.1/cb", "http://127.0.0.1.example.com/cb",
             "http://localhost@example.com/cb", "http://127.0.0.1/cb#frag", "javascript:alert(1)"}) {
        const auto reply = client().Get(authorizeQuery(address));
        EXPECT_EQ(reply->status, 400) << address;
        EXPECT_FALSE(reply->has_header("Location")) << address;
        EXPECT_EQ(submit("/o/oauth2/auth", "allow", "ada", "pass", address)->status, 400) << address;
    }
    EXPECT_EQ(client().Get(authorizeQuery(Redirect, "other-client"))->status, 400);
    for (const auto* address : {"http://localhost/cb", "http://[::1]:9/cb", "http://127.0.0.1"})
        EXPECT_EQ(client().Get(authorizeQuery(address))->status, 200) << address;
}

TEST_F(OAuthPagesTest, TheOutOfBandAddressShowsTheCodeOnAnApprovalPage)
{
    const auto reply = submit("/o/oauth2/auth", "allow", "ada", "pass", "urn:ietf:wg:oauth:2.0:oob");
    ASSERT_EQ(reply->status, 302) << reply->body;
    const auto location = reply->get_header_value("Location");
    ASSERT_NE(location.find("/o/oauth2/approval?"), std::string::npos) << location;
    const auto code = itemOf(location, "code");
    const auto page = client().Get(location.substr(location.find("/o/oauth2/approval")));
    ASSERT_EQ(page->status, 200);
    EXPECT_NE(page->body.find(R"(value=")" + code + "\""), std::string::npos);
    EXPECT_EQ(exchange(code, ClientSecret, "urn:ietf:wg:oauth:2.0:oob")->status, 200);

    const auto cancel = submit("/o/oauth2/auth", "cancel", "ada", "pass", "urn:ietf:wg:oauth:2.0:oob");
    const auto denied = cancel->get_header_value("Location");
    ASSERT_NE(denied.find("/o/oauth2/approval?error=access_denied"), std::string::npos) << denied;
    EXPECT_NE(client().Get(denied.substr(denied.find("/o/oauth2/approval")))->body.find("Denied"), std::string::npos);
}

TEST_F(OAuthPagesTest, TheSocialWebLoginRedirectsWithTheTokenOrTheDenial)
{
    const auto page
        = client().Get("/dialog/oauth?client_id=4242&display=touch&scope=email&redirect_uri=" + percent(Redirect));
    ASSERT_EQ(page->status, 200) << page->body;
    EXPECT_NE(page->body.find(R"(action="/dialog/oauth")"), std::string::npos);

    const auto allowed = submit("/dialog/oauth", "allow");
    ASSERT_EQ(allowed->status, 302) << allowed->body;
    const auto location = allowed->get_header_value("Location");
    EXPECT_TRUE(location.starts_with(std::string(Redirect) + "#")) << location;
    EXPECT_EQ(dataStatus(itemOf(location, "access_token")), 200);
    EXPECT_GT(std::stoll(itemOf(location, "expires_in")), 0);

    const auto denied = submit("/dialog/oauth", "cancel")->get_header_value("Location");
    EXPECT_EQ(itemOf(denied, "error"), "access_denied");
    EXPECT_EQ(itemOf(denied, "error_reason"), "user_denied");

    const auto own = submit("/dialog/oauth", "allow", "ada", "pass", "")->get_header_value("Location");
    EXPECT_NE(own.find("/connect/login_success.html#access_token="), std::string::npos) << own;
    EXPECT_EQ(client().Get("/connect/login_success.html")->status, 200);
    EXPECT_EQ(client().Get("/dialog/oauth?client_id=1&redirect_uri=" + percent(Redirect))->status, 400);
}

TEST_F(OAuthPagesTest, NoCodeTokenSecretOrPassphraseReachesTheLog)
{
    EXPECT_EQ(RequestTarget::masked("/a?code=c1&client_secret=s&passphrase=p&state=kept"),
        "/a?code=***&client_secret=***&passphrase=***&state=kept");
    EXPECT_EQ(RequestTarget::masked("/me/solitaire/devices/GG_abc?access_token=t"),
        "/me/solitaire/devices/***?access_token=***");

    const auto code = codeFor("ada", "Hidden_passphrase_77");
    const auto token = nlohmann::json::parse(exchange(code)->body, nullptr, false).value("access_token", "");
    ASSERT_FALSE(token.empty());
    const auto oob = submit("/o/oauth2/auth", "allow", "ada", "Hidden_passphrase_77", "urn:ietf:wg:oauth:2.0:oob");
    const auto approval = oob->get_header_value("Location");
    client().Get(approval.substr(approval.find("/o/oauth2/approval")));
    const auto shown = itemOf(approval, "code");
    for (const auto& line : logLines())
        for (const auto& secret : {code, token, shown, std::string("Hidden_passphrase_77"), std::string(ClientSecret)})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

} // namespace
} // namespace quor::server::test
