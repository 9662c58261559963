/*
 * Each endpoint method turns its arguments into a path, an HTTP method, a body and a SendOptions
 * record, and hands them with both callbacks to sendURLRequest, which does the sending and
 * answering. Options left out keep their defaults: token sent, body stringified, request logged,
 * reply not required to be JSON. Every GET sets replyIsJson, because its caller reads a record or
 * a list. Values that come from callers pass through UrlValue::encode before they join a path or
 * query, except numbers and the conversation text. A purchase on an unsupported platform is the
 * one case answered here without sendURLRequest.
 */
#include "core/service/QuorvaneService.h"

#include "core/service/UrlValue.h"
#include "core/utils/Base64.h"
#include "core/utils/DeviceUtil.h"

namespace quor::core {

namespace {

constexpr const char* get = "GET";
constexpr const char* post = "POST";
constexpr const char* put = "PUT";
constexpr const char* missingTransactionId = "null";

// Spells the flag as a word, since std::to_string would turn a bool into "1" or "0".
std::string flag(bool value)
{
    return value ? "true" : "false";
}

// Puts commas between items only: {"m1:4", "m2:7"} gives "m1:4,m2:7", and an empty list gives an
// empty text. UrlValue::encode leaves "," and ":" alone, so the list keeps this form in the query.
std::string joined(const std::vector<std::string>& items)
{
    std::string result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        result += i == 0 ? "" : ",";
        result += items[i];
    }
    return result;
}

/// A receipt given as bytes goes out as its Base64 text; a text as it is.
serial::Value receiptText(const serial::Value& data)
{
    // The second test guards against a value that holds a null byte-array pointer; such a value
    // falls through and is returned unchanged instead of being dereferenced.
    if (const auto* bytes = data.getIf<std::shared_ptr<serial::ByteArray>>(); bytes && *bytes) {
        return serial::Value(Base64::encode((*bytes)->bytes));
    }
    return data;
}

bool sendsPurchases()
{
    return DeviceUtil::os() == DeviceUtil::ANDROID || DeviceUtil::os() == DeviceUtil::IOS || DeviceUtil::isWeb();
}

} // namespace

// Encoding keeps the id inside one path segment: "a/b" gives "/matches/a%2Fb", not two segments.
// Unlike the match list, the path of a single match carries no game id.
std::string QuorvaneService::matchPath(const std::string& matchId) const
{
    return "/matches/" + UrlValue::encode(matchId);
}

// gameId brings its own leading "/", and tail must bring one too: with gameId "/chess", the tail
// "/data" gives "/me/chess/data".
std::string QuorvaneService::mePath(const std::string& tail) const
{
    return "/me" + gameId + tail;
}

// The only endpoint here that turns the access token off. The branch name is encoded as one
// segment, so a name such as "feature/x" becomes "feature%2Fx" and does not lengthen the path.
void QuorvaneService::getVersion(const std::string& branchName, ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest("/configuration" + gameId + "/" + UrlValue::encode(branchName), get, nullptr, std::move(complete),
        std::move(error), {.sendAccessToken = false, .offlineResponse = std::move(offline), .replyIsJson = true});
}

void QuorvaneService::getMeData(ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(mePath("/data"), get, nullptr, std::move(complete), std::move(error),
        {.offlineResponse = std::move(offline), .replyIsJson = true});
}

void QuorvaneService::getAchievements(ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(mePath("/achievements"), get, nullptr, std::move(complete), std::move(error),
        {.offlineResponse = std::move(offline), .replyIsJson = true});
}

// Shares its path with getAchievements; only the HTTP method and the body tell them apart. The
// reply may be plain text here, so replyIsJson stays off.
void QuorvaneService::postAchievements(const serial::Value& data, ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(mePath("/achievements"), post, data, std::move(complete), std::move(error),
        {.offlineResponse = std::move(offline)});
}

void QuorvaneService::getCurrency(ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(mePath("/currency"), get, nullptr, std::move(complete), std::move(error),
        {.offlineResponse = std::move(offline), .replyIsJson = true});
}

void QuorvaneService::postCurrency(const serial::Value& data, ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(mePath("/currency"), post, data, std::move(complete), std::move(error),
        {.offlineResponse = std::move(offline)});
}

void QuorvaneService::getMatches(
    const std::vector<std::string>& knownRevisions, ReplyFn complete, ReplyFn error, Offline offline)
{
    std::vector<std::string> query;
    // With nothing known yet the item is left out altogether, rather than sent with an empty value
    // as putNewRandomMatch does with its user list.
    if (!knownRevisions.empty()) {
        query.push_back("knownRevisions=" + UrlValue::encode(joined(knownRevisions)));
    }
    // The match-list poll runs every few seconds: its request lines would drown the log.
    sendURLRequest("/matches" + gameId, get, nullptr, std::move(complete), std::move(error),
        {.queryParams = std::move(query),
            .skipPrint = true,
            .offlineResponse = std::move(offline),
            .replyIsJson = true});
}

// All three ways of creating a match send PUT to the same path without a body; only the query
// tells the server which kind is wanted. An anonymous invitation carries both items, the invited
// player and the random mode.
void QuorvaneService::putNewMatch(
    const std::string& invitee, ReplyFn complete, ReplyFn error, bool bAnonymous, Offline offline)
{
    std::vector<std::string> query = {"invitedplayer=" + UrlValue::encode(invitee)};
    if (bAnonymous) {
        query.emplace_back("matchmakingmode=random");
    }
    sendURLRequest("/matches" + gameId, put, nullptr, std::move(complete), std::move(error),
        {.queryParams = std::move(query), .offlineResponse = std::move(offline)});
}

void QuorvaneService::putNewRandomMatch(
    ReplyFn complete, ReplyFn error, Offline offline, const std::optional<std::vector<std::string>>& randomUserIds)
{
    // The randomusers item is sent in every case. A missing list and an empty one give the same
    // query, "randomusers=" with no value.
    std::vector<std::string> query = {"matchmakingmode=random",
        "randomusers=" + UrlValue::encode(randomUserIds ? joined(*randomUserIds) : std::string())};
    sendURLRequest("/matches" + gameId, put, nullptr, std::move(complete), std::move(error),
        {.queryParams = std::move(query), .offlineResponse = std::move(offline)});
}

void QuorvaneService::putNewSingleplayerMatch(ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest("/matches" + gameId, put, nullptr, std::move(complete), std::move(error),
        {.queryParams = {"matchmakingmode=singleplayer"}, .offlineResponse = std::move(offline)});
}

void QuorvaneService::putJoinMatch(const std::string& matchId, ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(matchPath(matchId) + "/players/me", put, nullptr, std::move(complete), std::move(error),
        {.offlineResponse = std::move(offline)});
}

// The id travels as one encoded segment and the body stays null. Commas are not encoded, so ids
// joined by commas would arrive with their separators intact.
void QuorvaneService::putNextTurnPlayers(
    const std::string& matchId, const std::string& id, ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(matchPath(matchId) + "/nextturnplayers/" + UrlValue::encode(id), put, nullptr, std::move(complete),
        std::move(error), {.offlineResponse = std::move(offline)});
}

void QuorvaneService::putMatchStatus(
    const std::string& matchId, const std::string& status, ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(matchPath(matchId) + "/status/" + UrlValue::encode(status), put, nullptr, std::move(complete),
        std::move(error), {.offlineResponse = std::move(offline)});
}

void QuorvaneService::getMatchData(const std::string& matchId, ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(matchPath(matchId) + "/data", get, nullptr, std::move(complete), std::move(error),
        {.offlineResponse = std::move(offline), .replyIsJson = true});
}

void QuorvaneService::postMatchData(
    const std::string& matchId, const serial::Value& gameBlob, ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(matchPath(matchId) + "/data", post, gameBlob, std::move(complete), std::move(error),
        {.offlineResponse = std::move(offline)});
}

void QuorvaneService::postPlayerState(
    const std::string& matchId, const serial::Value& playerData, ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(matchPath(matchId) + "/me/state", post, playerData, std::move(complete), std::move(error),
        {.offlineResponse = std::move(offline)});
}

// Posts to the match path itself, with no tail, so one request carries what the separate data,
// state, status and next-turn calls send. It is the only POST here that requires a JSON reply, so
// a plain text counts as a failure.
void QuorvaneService::postUberMatchData(const std::string& matchId, const serial::Value& body, bool isRandomGame,
    ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(matchPath(matchId), post, body, std::move(complete), std::move(error),
        {.queryParams = {"randomGame=" + flag(isRandomGame)},
            .offlineResponse = std::move(offline),
            .replyIsJson = true});
}

void QuorvaneService::getConversation(
    const std::string& matchId, int startindex, ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(matchPath(matchId) + "/conversation", get, nullptr, std::move(complete), std::move(error),
        {.queryParams = {"startindex=" + std::to_string(startindex)},
            .offlineResponse = std::move(offline),
            .replyIsJson = true});
}

void QuorvaneService::putConversation(const std::string& matchId, const std::string& urlEncodedText, bool isRandomGame,
    ReplyFn complete, ReplyFn error, Offline offline)
{
    // Must not be encoded again: "%" is itself an encoded character, so a blank already written as
    // "%20" would become "%2520" and reach the reader as literal text.
    sendURLRequest(matchPath(matchId) + "/conversation/" + urlEncodedText, put, nullptr, std::move(complete),
        std::move(error), {.queryParams = {"randomGame=" + flag(isRandomGame)}, .offlineResponse = std::move(offline)});
}

// Sent as PUT in spite of the name, with the value in the path and no body. The prefix is added
// before encoding, so on Android the id "abc" ends the path as "GG_abc".
void QuorvaneService::postDeviceID(const std::string& deviceId, ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(mePath("/devices/") + UrlValue::encode(devicePrefix() + deviceId), put, nullptr, std::move(complete),
        std::move(error), {.offlineResponse = std::move(offline)});
}

// Also a PUT without a body. The number needs no encoding, since its decimal form holds only
// digits and perhaps a minus sign.
void QuorvaneService::postBadgeCount(int badgeCount, ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(mePath("/badgecount/") + std::to_string(badgeCount), put, nullptr, std::move(complete),
        std::move(error), {.offlineResponse = std::move(offline)});
}

void QuorvaneService::postAppRequest(const serial::Value& json, ReplyFn complete, ReplyFn error, Offline offline)
{
    sendURLRequest(mePath("/apprequests"), post, json, std::move(complete), std::move(error),
        {.offlineResponse = std::move(offline)});
}

// Builds the query shared by completed and cancelled purchases. The status goes in unencoded, so
// pass only plain words as the callers here do. For "cancelled" without an id the items are
// "transactionStatus=cancelled" and "transactionId=null".
std::vector<std::string> QuorvaneService::transactionQuery(
    const std::string& status, const std::optional<std::string>& id) const
{
    return {"transactionStatus=" + status, "transactionId=" + UrlValue::encode(id.value_or(missingTransactionId))};
}

// First step of a purchase: there is no transaction id to send yet, so the query holds the status
// alone. The initiated, completed and cancelled steps share one path, which ends in the store code
// and has no game id.
void QuorvaneService::postInitiateTransaction(ReplyFn complete, ReplyFn error)
{
    sendURLRequest("/me/purchasehistory/" + getPrefix(), post, nullptr, std::move(complete), std::move(error),
        {.queryParams = {"transactionStatus=initiated"}, .stringifyData = false});
}

void QuorvaneService::postPurchaseTransaction(const serial::Value& data, ReplyFn complete, ReplyFn error,
    Offline offline, const std::optional<std::string>& transactionId)
{
    if (!sendsPurchases()) {
        // Calling an empty std::function throws, so the callback is tested first. The error
        // callback and the offline answer play no part on this branch.
        if (complete) {
            complete(nullptr);
        }
        return;
    }
    // The receipt is already a finished text after receiptText, so stringifyData is off to send it
    // as it stands rather than as JSON.
    sendURLRequest("/me/purchasehistory/" + getPrefix(), post, receiptText(data), std::move(complete), std::move(error),
        {.queryParams = transactionQuery("completed", transactionId),
            .offlineResponse = std::move(offline),
            .stringifyData = false});
}

// Takes no offline answer, like postInitiateTransaction, so offlineResponse stays empty for both.
void QuorvaneService::postCancelTransaction(
    ReplyFn complete, ReplyFn error, const std::optional<std::string>& transactionId)
{
    sendURLRequest("/me/purchasehistory/" + getPrefix(), post, nullptr, std::move(complete), std::move(error),
        {.queryParams = transactionQuery("cancelled", transactionId), .stringifyData = false});
}

std::string QuorvaneService::getPrefix()
{
    if (DeviceUtil::os() == DeviceUtil::IOS) {
        return "aa";
    }
    // Must stay ahead of the Android test: a Kindle whose system is reported as Android would
    // otherwise get "gg" instead of "az".
    if (DeviceUtil::getPlatform() == DeviceUtil::KINDLE) {
        return "az";
    }
    if (DeviceUtil::os() == DeviceUtil::ANDROID) {
        return "gg";
    }
    // Reached when no mobile store matched: the web build gives "fb", everything else "air".
    return DeviceUtil::isWeb() ? "fb" : "air";
}

// Knows two values only, unlike getPrefix: whatever does not report Android, the web build and
// desktops included, gets "AA_".
std::string QuorvaneService::devicePrefix()
{
    return DeviceUtil::os() == DeviceUtil::ANDROID ? "GG_" : "AA_";
}

} // namespace quor::core
