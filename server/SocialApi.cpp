#include "server/SocialApi.h"

#include "server/Accounts.h"
#include "server/Achievements.h"
#include "server/AppRequests.h"
#include "server/FeedPosts.h"
#include "server/GameServer.h"
#include "server/GraphWire.h"
#include "server/MatchRecord.h"
#include "server/Pictures.h"
#include "server/Scores.h"
#include "server/SocialAppApi.h"
#include "server/SocialGraph.h"
#include "server/SocialQuery.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <array>
#include <ctime>

namespace quor::server {
namespace {
using graph::CodeBadParameter;
using graph::CodeBadToken;
using graph::CodePermission;
using graph::CodeUnknownId;
using graph::failure;
using graph::json;
using graph::listOf;
using nlohmann::ordered_json;
constexpr std::string_view Me = "me";
constexpr std::string_view SquareType = "square";
constexpr std::string_view NormalType = "normal";

std::string networkTime(std::int64_t ms)
{
    constexpr std::int64_t MsPerSecond = 1000;
    const std::time_t seconds = ms / MsPerSecond;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S+0000", &parts);
    return text.data();
}

ordered_json personRef(const SocialGraph::Person& person)
{
    return {{"id", std::to_string(person.id)}, {"name", person.name}};
}

/// The request number and, when the id carries one, the recipient of "<request>_<recipient>".
std::optional<std::pair<std::int64_t, std::optional<std::int64_t>>> requestIdOf(const std::string& id)
{
    const auto mark = id.find('_');
    const auto request = MatchRecord::parseNumber(std::string_view(id).substr(0, mark));
    if (!request)
        return std::nullopt;
    if (mark == std::string::npos)
        return std::pair{*request, std::optional<std::int64_t>{}};
    const auto recipient = MatchRecord::parseNumber(std::string_view(id).substr(mark + 1));
    if (!recipient)
        return std::nullopt;
    return std::pair{*request, std::optional<std::int64_t>{*recipient}};
}
} // namespace

SocialApi::SocialApi(Database& database, Accounts& accounts, AppRequests& inbox,
    const std::filesystem::path& dataFolder, std::function<std::int64_t()> nowMs, BaseUrl baseUrl)
    : _accounts(accounts),
      _inbox(inbox),
      _nowMs(std::move(nowMs)),
      _baseUrl(std::move(baseUrl)),
      _graph(std::make_unique<SocialGraph>(database)),
      _scores(std::make_unique<Scores>(database, _nowMs)),
      _achievements(std::make_unique<Achievements>(database, _nowMs)),
      _feed(std::make_unique<FeedPosts>(database, _nowMs)),
      _app(std::make_unique<SocialAppApi>(database, accounts, dataFolder, _nowMs, _baseUrl))
{
}

SocialApi::~SocialApi() = default;

std::optional<std::string> SocialApi::Access::param(std::string_view key) const
{
    for (const auto& [name, value] : params)
        if (name == key)
            return value;
    return std::nullopt;
}

SocialApi::Access SocialApi::open(const Call& call, Subject subject)
{
    Access access;
    auto params = graph::Params::read(call);
    access.params = std::move(params.items);
    if (params.refused) {
        access.refused = std::move(params.refused);
        return access;
    }
    const auto caller = params.token ? _accounts.accountOf(*params.token) : std::nullopt;
    if (!caller) {
        access.refused = failure(status::Unauthorized, CodeBadToken,
            fmt::format("{}: an active access token must be used", GameServer::BadTokenMarker));
        return access;
    }
    access.caller = *caller;
    if (subject == Subject::None)
        return access;
    const auto& name = call.target.segments().at(1);
    const auto id = name == Me ? caller : MatchRecord::parseNumber(name);
    if (!id || !_graph->person(*id)) {
        access.refused = failure(status::NotFound, CodeUnknownId, "no such user: " + name);
        return access;
    }
    if (subject == Subject::Own && *id != *caller) {
        access.refused = failure(status::Forbidden, CodePermission, "only the user may do this");
        return access;
    }
    access.subject = *id;
    return access;
}

std::string SocialApi::pictureUrl(const Call& call, std::int64_t id, std::string_view type) const
{
    return fmt::format("{}/graph/{}/picture?type={}", _baseUrl(call), id, type);
}

Reply SocialApi::person(Call& call)
{
    const auto access = open(call, Subject::Anyone);
    if (access.refused)
        return *access.refused;
    const auto found = _graph->person(access.subject);
    auto record = personRef(*found);
    record["username"] = found->name;
    record["picture"] = {{"data", {{"url", pictureUrl(call, found->id, SquareType)}}}};
    record["updated_time"] = networkTime(found->createdMs);
    return json(record);
}

Reply SocialApi::friends(Call& call)
{
    const auto access = open(call, Subject::Own);
    if (access.refused)
        return *access.refused;
    auto items = ordered_json::array();
    for (const auto& person : _graph->friendsOf(access.caller))
        items.push_back(personRef(person));
    return listOf(std::move(items));
}

Reply SocialApi::query(Call& call)
{
    const auto access = open(call, Subject::None);
    if (access.refused)
        return *access.refused;
    const auto text = access.param("q");
    if (!text)
        return failure(status::BadRequest, CodeBadParameter, "a query needs its q parameter");
    const auto parsed = SocialQuery::parse(*text);
    if (!parsed.query)
        return failure(status::BadRequest, CodeBadParameter, "a query this network does not answer: " + parsed.error);
    constexpr std::int64_t MsPerSecond = 1000;
    auto rows = ordered_json::array();
    for (const auto& person : _graph->people(parsed.query->ids)) {
        const ordered_json values{{"uid", std::to_string(person.id)}, {"name", person.name}, {"username", person.name},
            {"profile_update_time", person.createdMs / MsPerSecond}, {"birthday_date", nullptr},
            {"pic", pictureUrl(call, person.id, NormalType)}, {"pic_square", pictureUrl(call, person.id, SquareType)},
            {"hometown_location", nullptr}, {"sex", ""}, {"locale", "en_US"}};
        ordered_json row = ordered_json::object();
        for (const auto& field : parsed.query->fields)
            row[field] = values[field];
        rows.push_back(std::move(row));
    }
    return listOf(std::move(rows));
}

Reply SocialApi::picture(Call& call)
{
    const auto id = MatchRecord::parseNumber(call.target.segments().at(1));
    if (!id || !_graph->person(*id))
        return failure(status::NotFound, CodeUnknownId, "no such user");
    const auto size = Pictures::sizeNamed(call.target.value("type").value_or(""));
    if (!size)
        return failure(status::BadRequest, CodeBadParameter, "a picture type is square, small, normal or large");
    return {status::Ok, Pictures::png(*id, *size), Pictures::ContentType};
}

Reply SocialApi::readScores(Call& call)
{
    const auto access = open(call, Subject::None);
    if (access.refused)
        return *access.refused;
    auto items = ordered_json::array();
    for (const auto& entry : _scores->all())
        items.push_back({{"user", personRef(entry.person)}, {"score", entry.score}});
    return listOf(std::move(items));
}

Reply SocialApi::postScore(Call& call)
{
    const auto access = open(call, Subject::Own);
    if (access.refused)
        return *access.refused;
    const auto score = graph::parseInt32(access.param("score").value_or(""));
    if (!score)
        return failure(status::BadRequest, CodeBadParameter, "a score is a 32-bit integer");
    _scores->post(access.caller, *score);
    return Reply::json("true");
}

template <class Rows, class Shape> Reply SocialApi::readOwned(Call& call, const Rows& rows, const Shape& shape)
{
    const auto access = open(call, Subject::Anyone);
    if (access.refused)
        return *access.refused;
    const auto owner = _graph->person(access.subject);
    auto items = ordered_json::array();
    for (const auto& row : rows(access.subject))
        items.push_back(shape(row, *owner));
    return listOf(std::move(items));
}

Reply SocialApi::readAchievements(Call& call)
{
    if (_app->namesApp(call))
        return _app->readAchievements(call);
    return readOwned(
        call, [this](std::int64_t person) { return _achievements->of(person); },
        [](const auto& earned, const auto& owner) {
            return ordered_json{{"id", std::to_string(earned.id)}, {"from", personRef(owner)},
                {"created_time", networkTime(earned.createdMs)}, {"data", {{"achievement", {{"url", earned.url}}}}}};
        });
}

Reply SocialApi::postAchievement(Call& call)
{
    if (_app->namesApp(call))
        return _app->postAchievement(call);
    const auto access = open(call, Subject::Own);
    if (access.refused)
        return *access.refused;
    const auto url = access.param("achievement").value_or("");
    if (url.empty() || url.size() > Achievements::MaxUrlBytes)
        return failure(status::BadRequest, CodeBadParameter,
            fmt::format("an achievement is a page address of at most {} bytes", Achievements::MaxUrlBytes));
    if (!_achievements->post(access.caller, url))
        return failure(status::BadRequest, CodeBadParameter, "too many achievements");
    return Reply::json("true");
}

Reply SocialApi::deleteAchievement(Call& call)
{
    if (_app->namesApp(call))
        return _app->deleteAchievement(call);
    const auto access = open(call, Subject::Own);
    if (access.refused)
        return *access.refused;
    return failure(status::BadRequest, CodeBadParameter, "a person's achievements are kept");
}

Reply SocialApi::appToken(Call& call)
{
    return _app->appToken(call);
}

Reply SocialApi::createTestUser(Call& call)
{
    return _app->createTestUser(call);
}

Reply SocialApi::readFeed(Call& call)
{
    return readOwned(
        call, [this](std::int64_t person) { return _feed->recent(person); },
        [](const auto& story, const auto& owner) {
            return ordered_json{{"id", fmt::format("{}_{}", owner.id, story.id)}, {"from", personRef(owner)},
                {"type", story.type}, {"link", story.link}, {"picture", story.picture}, {"caption", story.caption},
                {"description", story.description}, {"message", story.message},
                {"created_time", networkTime(story.createdMs)}};
        });
}

Reply SocialApi::postFeed(Call& call)
{
    const auto access = open(call, Subject::Own);
    if (access.refused)
        return *access.refused;
    FeedPosts::Story story;
    const std::array<std::pair<const char*, std::string*>, 6> fields
        = {{{"type", &story.type}, {"link", &story.link}, {"picture", &story.picture}, {"caption", &story.caption},
            {"description", &story.description}, {"message", &story.message}}};
    for (const auto& [key, field] : fields) {
        *field = access.param(key).value_or("");
        if (field->size() > FeedPosts::MaxFieldBytes)
            return failure(status::BadRequest, CodeBadParameter,
                fmt::format("a story's {} holds at most {} bytes", key, FeedPosts::MaxFieldBytes));
    }
    if (story.message.empty() && story.link.empty())
        return failure(status::BadRequest, CodeBadParameter, "a story needs a message or a link");
    const auto id = _feed->post(access.caller, std::move(story));
    return json({{"id", fmt::format("{}_{}", access.caller, id)}});
}

Reply SocialApi::readRequests(Call& call)
{
    const auto access = open(call, Subject::Own);
    if (access.refused)
        return *access.refused;
    const auto me = _graph->person(access.caller);
    auto items = ordered_json::array();
    for (const auto& request : _inbox.pending(access.caller)) {
        auto sender = _graph->person(request.sender);
        if (!sender)
            sender = SocialGraph::Person{request.sender, "", 0};
        items.push_back({{"id", fmt::format("{}_{}", request.id, access.caller)}, {"from", personRef(*sender)},
            {"to", personRef(*me)}, {"message", request.message}, {"data", request.data},
            {"created_time", networkTime(request.createdMs)}});
    }
    return listOf(std::move(items));
}

Reply SocialApi::deleteObject(Call& call)
{
    const auto access = open(call, Subject::None);
    if (access.refused)
        return *access.refused;
    if (call.method == "POST" && access.param("method") != "delete")
        return failure(status::BadRequest, CodeBadParameter, "only a delete is posted to an object");
    const auto id = requestIdOf(call.target.segments().at(1));
    if (!id)
        return failure(status::NotFound, CodeUnknownId, "no such object");
    if (id->second && *id->second != access.caller)
        return failure(status::Forbidden, CodePermission, "a request is deleted by its recipient only");
    if (!_inbox.remove(access.caller, id->first))
        return failure(status::NotFound, CodeUnknownId, "no such request");
    return Reply::json("true");
}

} // namespace quor::server
