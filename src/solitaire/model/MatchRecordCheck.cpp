/*
 * Walks a match record before it is merged and gives back the first problem as text, or nothing.
 * checkMatchRecord tests the plain members first, then the id lists, then the two maps keyed by
 * user id, and stops at the first group that fails. The record is only read, and no state is kept
 * between calls.
 */
#include "solitaire/model/MatchRecordCheck.h"

#include "engine/serial/Errors.h"
#include "engine/serial/Json.h"

#include <array>
#include <string_view>

namespace quor::solitaire {

namespace {
constexpr std::array<std::string_view, 4> TEXT_KEYS = {"id", "matchmakingmode", "gamename", "status"};
constexpr std::array<std::string_view, 3> COUNTER_KEYS
    = {"blobRevisionId", "matchRevisionId", "conversationMessageCount"};
constexpr std::array<std::string_view, 3> LIST_KEYS = {"players", "invitedplayers", "nextturnplayers"};

// A nullish value counts as plain, so a null member does not make a record fail.
bool isScalar(const serial::Value& value)
{
    return value.isNullish() || value.isBool() || value.isNumber() || value.isString();
}

// The array length is a template parameter because the two key tables differ in size. The message
// names the failing key: an object under status gives "status is not a plain value".
template <std::size_t N>
std::optional<std::string> checkScalars(const serial::Value& data, const std::array<std::string_view, N>& keys)
{
    for (const auto key : keys) {
        if (!isScalar(data.get(std::string(key)))) {
            return std::string(key) + " is not a plain value";
        }
    }
    return std::nullopt;
}

std::optional<std::string> checkLists(const serial::Value& data)
{
    for (const auto key : LIST_KEYS) {
        const auto list = data.get(std::string(key));
        // A nullish list is skipped, but a null entry inside a list is refused below. An empty
        // list passes.
        if (list.isNullish()) {
            continue;
        }
        if (!list.isArray()) {
            return std::string(key) + " is not a list";
        }
        for (const auto& id : list.asArray()) {
            if (!id.isString() && !id.isNumber()) {
                return std::string(key) + " holds something that is not a user id";
            }
        }
    }
    return std::nullopt;
}

// A nested player record: every member a plain value.
std::optional<std::string> checkPlayerRecord(
    const std::string& key, const std::string& userId, serial::Value record, bool textAllowed)
{
    if (record.isNullish()) {
        return std::nullopt;
    }
    // The parsed value replaces only this by-value parameter, so the caller's record keeps its
    // text. The nullish test ran before parsing: a bare null passes, while the text "null" parses
    // to a null and is then refused as not an object.
    if (record.isString() && textAllowed) {
        try {
            record = serial::Json::parse(record.asString());
        } catch (const serial::ParseError& error) {
            return key + " of " + userId + " is not JSON: " + error.what();
        }
    }
    // Text also ends up here when textAllowed is false, since it was not parsed.
    if (!record.isObject()) {
        return key + " of " + userId + " is not an object";
    }
    // Only one level is allowed: a list or object inside the player record is a problem.
    for (const auto& [name, value] : record.asObject().members) {
        if (!isScalar(value)) {
            return key + " of " + userId + " has a " + name + " that is not a plain value";
        }
    }
    return std::nullopt;
}

std::optional<std::string> checkPlayerMap(const serial::Value& data, const std::string& key, bool textAllowed)
{
    const auto map = data.get(key);
    if (map.isNullish()) {
        return std::nullopt;
    }
    if (!map.isObject()) {
        return key + " is not an object";
    }
    for (const auto& [userId, record] : map.asObject().members) {
        if (auto problem = checkPlayerRecord(key, userId, record, textAllowed)) {
            return problem;
        }
    }
    return std::nullopt;
}
} // namespace

std::optional<std::string> checkMatchRecord(const serial::Value& data)
{
    if (!data.isObject()) {
        return std::nullopt;
    }
    if (auto problem = checkScalars(data, TEXT_KEYS)) {
        return problem;
    }
    if (auto problem = checkScalars(data, COUNTER_KEYS)) {
        return problem;
    }
    if (auto problem = checkLists(data)) {
        return problem;
    }
    if (auto problem = checkPlayerMap(data, "playersState", true)) {
        return problem;
    }
    return checkPlayerMap(data, "playersProfiles", true);
}

} // namespace quor::solitaire
