#include "native/signon/SignOnReplies.h"

#include "engine/io/HttpTypes.h"

#include <nlohmann/json.hpp>

namespace quor::native {

namespace {
constexpr const char* GameUserPrefix = "FB_";

std::optional<SignOnFriend> personOf(const nlohmann::json& record)
{
    if (!record.is_object() || !record.contains("id") || !record["id"].is_string())
        return std::nullopt;
    SignOnFriend person{record["id"].get<std::string>(), "", true};
    if (record.contains("name") && record["name"].is_string())
        person.name = record["name"].get<std::string>();
    // Everyone on this server has the game unless the server says otherwise.
    if (record.contains("installed") && record["installed"].is_boolean())
        person.installed = record["installed"].get<bool>();
    return person;
}

} // namespace

std::string SignOnReplies::message(const io::HttpResponse& reply)
{
    const auto body = nlohmann::json::parse(reply.body, nullptr, false);
    if (body.is_object()) {
        for (const auto* key : {"message", "error"}) {
            const auto found = body.find(key);
            if (found != body.end() && found->is_string())
                return found->get<std::string>();
            if (found != body.end() && found->is_object() && found->contains("message")
                && (*found)["message"].is_string())
                return (*found)["message"].get<std::string>();
        }
    }
    return "the server answered " + std::to_string(reply.status);
}

std::vector<SignOnFriend> SignOnReplies::people(const nlohmann::json& reply)
{
    std::vector<SignOnFriend> people;
    const auto& list = reply.is_object() && reply.contains("data") ? reply["data"] : reply;
    if (list.is_array()) {
        for (const auto& record : list)
            if (auto person = personOf(record))
                people.push_back(*person);
    } else if (auto person = personOf(reply)) {
        people.push_back(*person);
    }
    return people;
}

std::vector<std::string> SignOnReplies::ids(const std::optional<std::string>& text)
{
    std::vector<std::string> parts;
    if (!text)
        return parts;
    std::size_t start = 0;
    while (start <= text->size()) {
        const auto comma = text->find(',', start);
        auto part = text->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (part.starts_with(GameUserPrefix))
            part = part.substr(std::string_view(GameUserPrefix).size());
        if (!part.empty())
            parts.push_back(part);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return parts;
}
} // namespace quor::native
