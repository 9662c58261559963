#pragma once

#include "core/service/QuorvaneServiceVerbosity.h"
#include "engine/io/HttpTypes.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"
#include "engine/serial/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::io {
class HttpCall;
} // namespace quor::io

namespace quor::core {

class Authentication;
class DelayedCall;

/// The REST client of the game server: one object serves one request, so make a fresh one for
/// every call (create<QuorvaneService>). The request holds the object while it is out; dropping
/// it sends on regardless, and dispose() cancels it. Callbacks run from the game loop (network
/// completions, or 0.1 s later when the request is answered on the device), never inside the
/// call that starts the request. A player who is not logged in is answered on the device, so
/// these calls fail only in offline mode or on the network. The access token never reaches the
/// log, and goes over plain HTTP to this machine only.
class QuorvaneService : public Object {
public:
    /// The parsed reply; or, from onError, the token marker, a numeric code, the failed reply
    /// or nothing (undefined). Callers only compare an error with BAD_FACEBOOK_TOKEN_CODE.
    using ReplyFn = std::function<void(const serial::Value&)>;
    using Offline = std::optional<std::string>;

    /// The body of an error reply by which the server rejects the social network's token.
    static constexpr const char* BAD_FACEBOOK_TOKEN_CODE = "invalid auth_token:190/463";
    static constexpr double DEVICE_ANSWER_DELAY_SECONDS = 0.1;

    /// Without a login record the client reads its own, over the store named by the game id.
    QuorvaneService(std::string gameId, std::string serviceUrl, std::shared_ptr<Authentication> authentication = {},
        int verbose = QuorvaneServiceVerbosity::ERRORS, bool offlineMode = false);

    std::string serviceUrl;
    /// "/" and the game id, one path segment of the endpoints.
    std::string gameId;
    std::shared_ptr<Authentication> authentication;
    int verbose = QuorvaneServiceVerbosity::ERRORS;
    bool offlineMode = false;
    /// The path of the request in flight, below the base URL.
    std::string url;
    ReplyFn onComplete;
    ReplyFn onError;

    /// Fires when the count of requests out leaves 0, and when it returns to 0.
    static Signal<>& onStartUpadate();
    static Signal<>& onFinishUpadate();
    /// Requests sent and not yet ended, over all clients.
    static int busyCount() { return _sUpdateSemaphore; }

    /// The reading of a reply text; also for the JSON texts nested inside replies.
    /// Throws serial::ParseError for a text that starts like JSON but is not.
    static serial::Value parseResponse(const serial::Value& response);

    void getVersion(const std::string& branchName, ReplyFn onComplete, ReplyFn onError, Offline offline = {});
    void getMeData(ReplyFn onComplete, ReplyFn onError, Offline offline = {});
    void getAchievements(ReplyFn onComplete, ReplyFn onError, Offline offline = {});
    void postAchievements(const serial::Value& data, ReplyFn onComplete, ReplyFn onError, Offline offline = {});
    void getCurrency(ReplyFn onComplete, ReplyFn onError, Offline offline = {});
    void postCurrency(const serial::Value& data, ReplyFn onComplete, ReplyFn onError, Offline offline = {});

    /// knownRevisions: match id, ":" and revision, one item each.
    void getMatches(
        const std::vector<std::string>& knownRevisions, ReplyFn onComplete, ReplyFn onError, Offline offline = {});
    void putNewMatch(
        const std::string& invitee, ReplyFn onComplete, ReplyFn onError, bool bAnonymous = false, Offline offline = {});
    void putNewRandomMatch(ReplyFn onComplete, ReplyFn onError, Offline offline = {},
        const std::optional<std::vector<std::string>>& randomUserIds = {});
    void putNewSingleplayerMatch(ReplyFn onComplete, ReplyFn onError, Offline offline = {});
    void putJoinMatch(const std::string& matchId, ReplyFn onComplete, ReplyFn onError, Offline offline = {});
    void putNextTurnPlayers(
        const std::string& matchId, const std::string& id, ReplyFn onComplete, ReplyFn onError, Offline offline = {});
    void putMatchStatus(const std::string& matchId, const std::string& status, ReplyFn onComplete, ReplyFn onError,
        Offline offline = {});

    void getMatchData(const std::string& matchId, ReplyFn onComplete, ReplyFn onError, Offline offline = {});
    void postMatchData(const std::string& matchId, const serial::Value& gameBlob, ReplyFn onComplete, ReplyFn onError,
        Offline offline = {});
    void postPlayerState(const std::string& matchId, const serial::Value& playerData, ReplyFn onComplete,
        ReplyFn onError, Offline offline = {});
    /// body: the record of "datablob", "player_state", "status" and "nextturnplayers".
    void postUberMatchData(const std::string& matchId, const serial::Value& body, bool isRandomGame, ReplyFn onComplete,
        ReplyFn onError, Offline offline = {});
    void getConversation(
        const std::string& matchId, int startindex, ReplyFn onComplete, ReplyFn onError, Offline offline = {});
    /// The text goes into the path as given: its caller has percent-encoded it already.
    void putConversation(const std::string& matchId, const std::string& urlEncodedText, bool isRandomGame,
        ReplyFn onComplete, ReplyFn onError, Offline offline = {});

    void postDeviceID(const std::string& deviceId, ReplyFn onComplete, ReplyFn onError, Offline offline = {});
    void postBadgeCount(int badgeCount, ReplyFn onComplete, ReplyFn onError, Offline offline = {});
    /// json: the list of request records.
    void postAppRequest(const serial::Value& json, ReplyFn onComplete, ReplyFn onError, Offline offline = {});

    void postInitiateTransaction(ReplyFn onComplete, ReplyFn onError);
    /// data: the store receipt, a text sent as it is or bytes sent as Base64. Off Android, iOS
    /// and the web build nothing is sent and onComplete gets null before this returns. Without
    /// a transaction id the query says "null".
    void postPurchaseTransaction(const serial::Value& data, ReplyFn onComplete, ReplyFn onError, Offline offline,
        const std::optional<std::string>& transactionId);
    void postCancelTransaction(ReplyFn onComplete, ReplyFn onError, const std::optional<std::string>& transactionId);

    /// The store code of the purchase-history path, and the prefix of a device id.
    static std::string getPrefix();
    static std::string devicePrefix();

protected:
    void onCreate() override;
    void onDispose() override;

private:
    struct SendOptions {
        std::vector<std::string> queryParams;
        bool skipPrint = false;
        bool sendAccessToken = true;
        Offline offlineResponse;
        bool stringifyData = true;
        /// The caller reads the reply as a record or a list, so a text is a failure.
        bool replyIsJson = false;
    };

    void sendURLRequest(const std::string& path, const std::string& requestMethod, const serial::Value& data,
        ReplyFn complete, ReplyFn error, SendOptions options);
    /// Nothing when the request must not go out as asked; the reason is logged.
    std::optional<io::HttpRequest> formRequest(const std::string& path, const std::string& requestMethod,
        const serial::Value& data, const SendOptions& options);
    void start(io::HttpRequest request, bool replyIsJson);
    std::string getFullUrl(
        const std::string& path, const std::vector<std::string>& queryParams, bool sendAccessToken = true) const;
    bool isLoggedIn() const;
    bool sendsTokenInThePlain(const std::string& fullUrl, bool sendAccessToken) const;
    void answerOnDevice(ReplyFn fn, serial::Value value);
    void logRequest(const std::string& method, const std::string& headers, const std::string& fullUrl,
        const std::optional<std::string>& jsonBody) const;

    void onRequestComplete(const io::HttpResponse& response, bool replyIsJson);
    void onRequestIOError(int code, const std::string& description, const std::string& body);
    void onSecurityError(const io::HttpError& failure);
    void deliver(const ReplyFn& fn, const serial::Value& value);
    /// The text with every access token cut out, for the log and analytics.
    std::string masked(std::string text) const;

    std::string matchPath(const std::string& matchId) const;
    std::string mePath(const std::string& tail) const;
    std::vector<std::string> transactionQuery(const std::string& status, const std::optional<std::string>& id) const;

    static void sStartUpdate();
    static void sFinishUpdate();

    static inline int _sUpdateSemaphore = 0;
    std::weak_ptr<io::HttpCall> _call;
    std::weak_ptr<DelayedCall> _deviceAnswer;
    bool _counted = false;
};

} // namespace quor::core
