/*
 * Answers the calls an app makes on its own behalf. appToken trades the app id and secret for a
 * token. The other handlers read the parameters, pass them through refusal(), and go on only when
 * it returns nothing. The achievement handlers then work on the page store, and createTestUser on
 * the ordinary accounts. Replies that carry a credential leave through secretReply.
 */
#include "server/SocialAppApi.h"

#include "server/Accounts.h"
#include "server/Achievements.h"
#include "server/AppAchievements.h"
#include "server/AppTokens.h"
#include "server/GraphWire.h"
#include "server/Secrets.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace quor::server {
namespace {
using graph::CodeBadParameter;
using graph::CodeUnknownId;
using graph::failure;
using nlohmann::ordered_json;

constexpr std::string_view ClientCredentials = "client_credentials";
constexpr std::string_view DeleteMethod = "delete";
constexpr const char* NoStore = "no-store";
constexpr const char* DefaultTestUserName = "Test User";
/// With the suffix that makes it unique, well within an account name's bound.
constexpr std::size_t MaxTestUserNameBytes = 40;
// Bounds permissions and locale one by one, not their sum.
constexpr std::size_t MaxTestUserFieldBytes = 1024;
// Counts random bytes, not characters: the login carries them written out in hex.
constexpr std::size_t LoginSuffixBytes = 4;
/// Two random suffixes alike are already unlikely; a third is not worth waiting for.
constexpr int TestUserAttempts = 3;

// The body holds a token or a password, so no-store tells browsers and proxies on the way not to
// keep a copy.
Reply secretReply(const ordered_json& body)
{
    auto reply = graph::json(body);
    reply.headers.emplace_back("Cache-Control", NoStore);
    return reply;
}
} // namespace

// nowMs is copied into both stores. Moving it into the first would leave the second with an empty
// function. The accounts are held by reference and must outlive this object.
SocialAppApi::SocialAppApi(Database& database, Accounts& accounts, const std::filesystem::path& dataFolder,
    std::function<std::int64_t()> nowMs, BaseUrl baseUrl)
    : _accounts(accounts),
      _baseUrl(std::move(baseUrl)),
      _tokens(std::make_unique<AppTokens>(database, dataFolder, nowMs)),
      _achievements(std::make_unique<AppAchievements>(database, nowMs))
{
}

// Defined here because the header only forward-declares AppTokens and AppAchievements, and
// unique_ptr needs the complete type to delete one.
SocialAppApi::~SocialAppApi() = default;

bool SocialAppApi::namesApp(const Call& call) const
{
    // Segment 1 is the one after "graph", so the path must have at least two. The emptiness test
    // comes first so that, with no app id set, an empty segment does not pass for the app.
    return !_tokens->appId().empty() && call.target.segments().at(1) == _tokens->appId();
}

// The order decides what a caller learns: unreadable parameters first, then the token, then the
// path. Without an accepted token the answer is 401 whether or not the path names the app; only a
// token holder gets the 404.
std::optional<Reply> SocialAppApi::refusal(const Call& call, const graph::Params& params)
{
    if (params.refused)
        return params.refused;
    const auto& token = params.token;
    if (!token || !_tokens->accepts(*token))
        return failure(status::Unauthorized, graph::CodeBadToken, "an application access token must be used");
    if (!namesApp(call))
        return failure(status::NotFound, CodeUnknownId, "no such application: " + call.target.segments().at(1));
    return std::nullopt;
}

// Does not go through refusal(): the caller has no token yet, and the path names oauth where the
// others name the app id.
Reply SocialAppApi::appToken(Call& call)
{
    const auto params = graph::Params::read(call);
    if (params.refused)
        return *params.refused;
    const auto clientId = params.value("client_id");
    const auto secret = params.value("client_secret");
    if (!clientId || !secret)
        return failure(status::BadRequest, CodeBadParameter, "a token needs client_id and client_secret");
    // A missing grant_type is an empty optional, which compares unequal to the text, so it is
    // refused like a wrong one.
    if (params.value("grant_type") != ClientCredentials)
        return failure(status::BadRequest, CodeBadParameter, "the only grant type is client_credentials");
    // One answer covers every refused pair, so the reply does not tell whether the id or the
    // secret was wrong.
    const auto token = _tokens->issue(*clientId, *secret);
    if (!token)
        return failure(status::Unauthorized, graph::CodeBadApplication, "error validating the application");
    return secretReply({{"access_token", *token}, {"token_type", "bearer"}});
}

Reply SocialAppApi::readAchievements(Call& call)
{
    const auto params = graph::Params::read(call);
    if (auto refused = refusal(call, params))
        return *refused;
    // Made an array explicitly: a default JSON value is null, and with no pages registered the
    // list would not be [].
    auto items = ordered_json::array();
    for (const auto& page : _achievements->all())
        items.push_back({{"id", std::to_string(page.id)}, {"url", page.url}, {"title", page.url},
            {"type", "game.achievement"}, {"display_order", page.displayOrder}});
    return graph::listOf(std::move(items));
}

Reply SocialAppApi::postAchievement(Call& call)
{
    const auto params = graph::Params::read(call);
    if (auto refused = refusal(call, params))
        return *refused;
    // Branches off before the address and order are checked, so a delete is not held to the rules
    // of a registration. The comparison is case-sensitive. deleteAchievement reads the call and
    // checks the token again, as it is also an entry point of its own.
    if (params.value("method") == DeleteMethod)
        return deleteAchievement(call);
    // A missing address and an empty one are treated alike, and both are refused.
    const auto url = params.value("achievement").value_or("");
    if (url.empty() || url.size() > Achievements::MaxUrlBytes)
        return failure(status::BadRequest, CodeBadParameter,
            fmt::format("an achievement is a page address of at most {} bytes", Achievements::MaxUrlBytes));
    const auto orderText = params.value("display_order");
    // Three cases: no display_order counts as 0, a readable one gives its number, and one that
    // cannot be parsed leaves order empty and is refused. Registering a known page again without
    // display_order therefore passes 0 on, not its former place.
    const auto order = orderText ? graph::parseInt32(*orderText) : std::optional<std::int32_t>{0};
    if (!order)
        return failure(status::BadRequest, CodeBadParameter, "a display order is a 32-bit integer");
    if (!_achievements->put(url, *order))
        return failure(status::BadRequest, CodeBadParameter, "too many achievements");
    return Reply::json("true");
}

Reply SocialAppApi::deleteAchievement(Call& call)
{
    const auto params = graph::Params::read(call);
    if (auto refused = refusal(call, params))
        return *refused;
    const auto url = params.value("achievement").value_or("");
    if (url.empty())
        return failure(status::BadRequest, CodeBadParameter, "a delete names its achievement");
    if (!_achievements->remove(url))
        return failure(status::NotFound, CodeUnknownId, "no such achievement");
    return Reply::json("true");
}

Reply SocialAppApi::createTestUser(Call& call)
{
    const auto params = graph::Params::read(call);
    if (auto refused = refusal(call, params))
        return *refused;
    // The default stands in only for a missing name; one that is present but empty is refused
    // below.
    const auto name = params.value("name").value_or(DefaultTestUserName);
    if (name.empty() || name.size() > MaxTestUserNameBytes)
        return failure(status::BadRequest, CodeBadParameter,
            fmt::format("a test user's name holds 1 to {} bytes", MaxTestUserNameBytes));
    const auto installed = params.value("installed").value_or("true");
    if (installed != "true" && installed != "false")
        return failure(status::BadRequest, CodeBadParameter, "installed is true or false");
    for (const auto* key : {"permissions", "locale"})
        if (params.value(key).value_or("").size() > MaxTestUserFieldBytes)
            return failure(status::BadRequest, CodeBadParameter,
                fmt::format("a test user's {} holds at most {} bytes", key, MaxTestUserFieldBytes));
    // Everyone here has the game and is everyone's friend, so installed and permissions change
    // nothing; the account is what the caller signs in with.
    for (int attempt = 0; attempt < TestUserAttempts; ++attempt) {
        // Each attempt draws a new suffix and a new passphrase, so nothing carries over from a
        // login that was already taken.
        const auto login = fmt::format("{} {}", name, Secrets::hex(Secrets::randomBytes(LoginSuffixBytes)));
        const auto passphrase = Secrets::newToken();
        const auto made = _accounts.signIn(login, passphrase);
        // Ends at once instead of retrying, since every attempt would use the same name in front
        // of the suffix.
        if (made.outcome == Accounts::Outcome::Invalid)
            return failure(status::BadRequest, CodeBadParameter, "a test user's name is printable text");
        // signIn also serves accounts that exist, so only Created shows that this login is new and
        // belongs to this passphrase. Any other outcome uses up one attempt.
        if (made.outcome != Accounts::Outcome::Created)
            continue;
        // The account number doubles as the network id and as the mailbox name. The .invalid
        // top-level domain is reserved, so no mail can reach such an address.
        const auto id = std::to_string(made.accountId);
        return secretReply({{"id", id}, {"access_token", made.accessToken},
            {"login_url", fmt::format("{}/dialog/oauth?client_id={}", _baseUrl(call), _tokens->appId())},
            {"email", id + "@test-users.invalid"}, {"password", passphrase}, {"name", login}});
    }
    return failure(status::Conflict, CodeBadParameter, "no free name for a test user: try again");
}

} // namespace quor::server
