/*
 * Answers the game's HTTP or HTTPS requests by routing each one to the part of the server that
 * handles it. The constructor checks the options, opens the database, builds the parts around it
 * and installs the handlers; start() then binds the port and runs the listener on its own thread
 * until stop(). A request becomes a Call, dispatch() finds its Route, authorise() fills in the
 * account where the route needs one, and the chosen method passes the pieces on and returns a
 * Reply. Requests run at the same time on a pool of threads and share the parts and the one
 * database.
 */
#include "server/GameServer.h"

#include "server/Accounts.h"
#include "server/AppRequests.h"
#include "server/AssetsHost.h"
#include "server/Conversations.h"
#include "server/Database.h"
#include "server/Devices.h"
#include "server/Exchange.h"
#include "server/MatchMaker.h"
#include "server/MatchStore.h"
#include "server/OAuthPages.h"
#include "server/PlayerData.h"
#include "server/PurchaseHistory.h"
#include "server/PushRelay.h"
#include "server/SocialApi.h"
#include "server/VersionRecord.h"

#include <fmt/core.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <iostream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <sys/socket.h>

namespace quor::server {
namespace {
using status::BadRequest;
using status::NotFound;
using status::PayloadTooLarge;
using status::TooManyRequests;
// Kept apart from the shared status list because only the catch in install() answers with it.
constexpr int ServerError = 500;
constexpr std::size_t MaxRequestsPerConnection = 100;
// Short, so that idle kept-alive clients neither starve the pool nor hold up stop().
constexpr time_t KeepAliveSeconds = 1;
constexpr time_t ReadTimeoutSeconds = 5;
constexpr time_t WriteTimeoutSeconds = 5;
constexpr std::string_view GameId = "solitaire";
constexpr std::string_view LoginNetwork = "FB";
// Matches any path, line breaks included, so every GET, POST and DELETE reaches the one handler
// and the choice of endpoint is left to dispatch().
constexpr const char* AnyPath = R"([\s\S]*)";
constexpr const char* OverrideHeader = "X-HTTP-Method-Override";

// The clock used when the options bring none. It follows the system time, so it can step back.
std::int64_t systemNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Goes by the spelling alone and resolves no names. An IPv6 host is expected without brackets, as
// url() adds them itself.
bool isLoopback(const std::string& host)
{
    return host == "localhost" || host == "::1" || host.starts_with("127.");
}

// Address reuse only: with SO_REUSEPORT two servers could bind one port without an error.
void socketOptions(socket_t sock)
{
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

// The library listens with a queue of five connections not yet accepted; players who arrive in
// the same instant would overflow it and wait for the kernel's retry of their connection.
constexpr int ListenBacklog = 256;

// Decides whether a Host header may be built into the addresses this server gives out. The
// character set covers names, ports and bracketed IPv6, so "[::1]:8443" passes, while an empty
// value or one with a slash, space or quote does not.
bool isPlainHost(const std::string& host)
{
    constexpr std::size_t MaxHostBytes = 255;
    return !host.empty() && host.size() <= MaxHostBytes
        && host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:[]")
        == std::string::npos;
}

// Whole seconds in UTC, the rest cut off: 1999 ms gives 1970-01-01T00:00:01Z. gmtime_r fills a
// local value, where gmtime would share one buffer between the request threads.
std::string isoTime(std::int64_t ms)
{
    constexpr std::int64_t MsPerSecond = 1000;
    const std::time_t seconds = ms / MsPerSecond;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text.data();
}

// Words for replies that reach the error handler without a body, such as those the library makes
// itself when it refuses a request before our handler runs.
std::string reasonFor(int status)
{
    switch (status) {
    case BadRequest:
        return "malformed request";
    case NotFound:
        return "not found";
    case PayloadTooLarge:
        return "request body too large";
    default:
        return "request failed";
    }
}
} // namespace

// The options are checked before the folder is made or the database opened, so a wrong setup
// leaves nothing behind on disk. The parts are built in the order of their needs, and the handlers
// go in last, once everything they call exists.
GameServer::GameServer(Options options) : _options(std::move(options))
{
    // Filled in before the parts below are built, as several of them are handed this clock.
    if (!_options.nowMs)
        _options.nowMs = systemNowMs;
    // Either path alone counts as a wish for HTTPS, so giving just one is an error instead of a
    // quiet fall back to plain HTTP.
    const bool secure = !_options.certificate.empty() || !_options.key.empty();
    if (secure && (_options.certificate.empty() || _options.key.empty()))
        throw std::runtime_error("a certificate needs its key, and a key its certificate");
    // Plain HTTP would carry passphrases and access tokens readable over the network, so it is
    // limited to this machine.
    if (!secure && !isLoopback(_options.host))
        throw std::runtime_error("listening beyond loopback needs a certificate and its key");
    if (_options.dataFolder.empty())
        throw std::runtime_error("no data folder");
    // SQLite creates a missing file but not a missing folder. A folder that already exists is no
    // error.
    std::filesystem::create_directories(_options.dataFolder);
    // Made first, because most of the parts below take a reference to it.
    _database = std::make_unique<Database>(_options.dataFolder / DatabaseFile);
    _accounts = std::make_unique<Accounts>(*_database, _options.nowMs);
    _assets = std::make_unique<AssetsHost>(_options.contentFolder);
    _version = std::make_unique<VersionRecord>(_options.dataFolder, _options.contentFolder);
    _playerData = std::make_unique<PlayerData>(*_database);
    _matchMaker = std::make_unique<MatchMaker>(*_database);
    // Must exist before the match store and the conversations, which are both handed a reference
    // to it.
    _pushes = std::make_unique<PushRelay>(*_database, _options.nowMs);
    _oauth = std::make_unique<OAuthPages>(*_accounts, _options.dataFolder, _options.nowMs);
    _matches = std::make_unique<MatchStore>(*_database, *_pushes);
    _conversations = std::make_unique<Conversations>(*_database, *_pushes, _options.nowMs);
    _devices = std::make_unique<Devices>(*_database, _options.nowMs);
    _appRequests = std::make_unique<AppRequests>(*_database, _options.nowMs);
    _purchases = std::make_unique<PurchaseHistory>(*_database, _options.nowMs);
    // The callback lets the social part build addresses from the request at hand. It captures
    // this, so it is valid only as long as this server object.
    _social = std::make_unique<SocialApi>(*_database, *_accounts, *_appRequests, _options.dataFolder, _options.nowMs,
        [this](const Call& call) { return baseUrl(call); });
    if (secure) {
        _http = std::make_unique<httplib::SSLServer>(_options.certificate.c_str(), _options.key.c_str());
        // The library does not throw on a bad certificate or key; it only reports it here.
        if (!_http->is_valid())
            throw std::runtime_error("the certificate or its key cannot be read");
    } else {
        _http = std::make_unique<httplib::Server>();
    }
    install();
}

// Ends the request threads while the parts they use are still alive.
GameServer::~GameServer()
{
    stop();
}

// Sets the limits and registers the one handler behind all routes. Must run before start(), since
// the socket options take effect while the port is being bound.
void GameServer::install()
{
    // Zero or a negative number of threads becomes one, as an empty pool would answer nobody.
    const auto threads = static_cast<std::size_t>(std::max(1, _options.threads));
    // httplib takes ownership of the queue it is handed.
    _http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Called by the library while it binds. The socket is remembered so that start() can lengthen
    // its queue.
    _http->set_socket_options([this](socket_t sock) {
        socketOptions(sock);
        _listener = sock;
    });
    _http->set_tcp_nodelay(true);
    _http->set_keep_alive_timeout(KeepAliveSeconds);
    _http->set_keep_alive_max_count(MaxRequestsPerConnection);
    _http->set_read_timeout(ReadTimeoutSeconds);
    _http->set_write_timeout(WriteTimeoutSeconds);
    // The library refuses a longer body itself with 413, which then gets its text from
    // reasonFor().
    _http->set_payload_max_length(_options.maxBodyBytes);
    // The handlers run on the server's own threads, which stop() joins before this object goes.
    // Routing is ours, on the raw target: httplib's own decodes "%2F" before it matches.
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        Call call;
        call.method = request.method;
        // Only a POST can be turned into a PUT, and only by this exact value; the header changes
        // no other method. Put has no handler of its own, so the PUT routes are reached this way.
        if (call.method == "POST" && request.get_header_value(OverrideHeader) == "PUT")
            call.method = "PUT";
        call.body = request.body;
        call.host = request.get_header_value("Host");
        call.authorization = request.get_header_value("Authorization");
        call.secure = !_options.certificate.empty();
        Reply reply;
        // Nothing may escape into the library from here. The client learns only that the server
        // failed, while the reason goes to the log. The raw target can hold an access token in its
        // query, so it is passed through masked() before it is logged.
        try {
            if (auto target = RequestTarget::parse(request.target)) {
                call.target = std::move(*target);
                reply = dispatch(call);
            } else {
                reply = Reply::error(BadRequest, "malformed request target");
            }
        } catch (const std::exception& error) {
            writeLog(
                fmt::format("error: {} {}: {}", request.method, RequestTarget::masked(request.target), error.what()));
            reply = Reply::error(ServerError, "server error");
        }
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            response.set_header(name, value);
        response.set_content(reply.body, reply.contentType);
    };
    _http->Get(AnyPath, handler);
    _http->Post(AnyPath, handler);
    _http->Delete(AnyPath, handler);
    // The library calls this for every error status, those from our own endpoints included. The
    // check for an empty body keeps the reason an endpoint already gave.
    _http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty())
            response.set_content(reasonFor(response.status), "text/plain; charset=utf-8");
    });
    _http->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        writeLog(fmt::format("{} {} {}", request.method, RequestTarget::masked(request.target), response.status));
    });
}

// Does nothing when already started. Throws when the port cannot be bound, before any thread
// exists, so a failed start leaves nothing to join.
void GameServer::start()
{
    if (_thread.joinable())
        return;
    // Port 0 lets the system choose a free one. _port then holds the real number, which url()
    // needs.
    if (_options.port == 0) {
        _port = _http->bind_to_any_port(_options.host);
    } else if (_http->bind_to_port(_options.host, _options.port)) {
        _port = _options.port;
    } else {
        _port = -1;
    }
    if (_port <= 0)
        throw std::runtime_error(fmt::format("cannot listen on {}:{}", _options.host, _options.port));
    // Listening again on a listening socket only changes the length of its queue.
    if (_listener >= 0)
        ::listen(_listener, ListenBacklog);
    // listen_after_bind() blocks until stop(), hence a thread of its own.
    _thread = std::thread([this] { _http->listen_after_bind(); });
    // Waits until the accept loop is up, so that a stop() right after start() finds a running
    // server to end.
    while (!_http->is_running() && _thread.joinable())
        std::this_thread::yield();
    writeLog(fmt::format("listening on {}", url()));
}

// Returns once the listener thread has ended, and with it the pool it ran. Later calls find
// nothing to join and do nothing, so the destructor may follow an explicit stop().
void GameServer::stop()
{
    if (!_thread.joinable())
        return;
    _http->stop();
    _thread.join();
}

// The address under the configured host, with the port that start() bound, so it is only of use
// after start(). An IPv6 host gets brackets, "::1" becoming "[::1]", because its colons would
// otherwise run into the port.
std::string GameServer::url() const
{
    const bool secure = !_options.certificate.empty();
    const bool bracketed = _options.host.find(':') != std::string::npos;
    return fmt::format(
        "{}://{}{}{}:{}", secure ? "https" : "http", bracketed ? "[" : "", _options.host, bracketed ? "]" : "", _port);
}

// Checked in order, "*" standing for any one segment; the assets host takes every path below it.
const std::array<GameServer::Route, 45> GameServer::Routes = {{
    {"POST", "accounts/sign-in", false, &GameServer::signIn},
    {"GET", "configuration/solitaire/*", false, &GameServer::versionRecord},
    {"GET", "me/solitaire/data", true, &GameServer::playerData},
    {"GET", "me/solitaire/*", true, &GameServer::readBlob},
    {"POST", "me/solitaire/apprequests", true, &GameServer::postAppRequests},
    {"POST", "me/solitaire/*", true, &GameServer::writeBlob},
    {"POST", "me/purchasehistory/*", true, &GameServer::postPurchase},
    {"PUT", "me/solitaire/devices/*", true, &GameServer::addDevice},
    {"PUT", "me/solitaire/badgecount/*", true, &GameServer::setBadgeCount},
    {"GET", "matches/solitaire", true, &GameServer::listMatches},
    {"PUT", "matches/solitaire", true, &GameServer::newMatch},
    {"GET", "matches/*/data", true, &GameServer::readMatchData},
    {"POST", "matches/*/data", true, &GameServer::postMatchData},
    {"POST", "matches/*/me/state", true, &GameServer::postPlayerState},
    {"PUT", "matches/*/players/me", true, &GameServer::joinMatch},
    {"PUT", "matches/*/nextturnplayers/*", true, &GameServer::setNextTurn},
    {"PUT", "matches/*/status/*", true, &GameServer::setMatchStatus},
    {"GET", "matches/*/conversation", true, &GameServer::readConversation},
    {"PUT", "matches/*/conversation/*", true, &GameServer::postConversation},
    {"POST", "matches/*", true, &GameServer::postTurn},
    // The push relay and the web sign-in: the device id, the code and the passphrase are their
    // own credentials.
    {"POST", "push/poll", false, &GameServer::pollPushes},
    {"GET", "o/oauth2/auth", false, &GameServer::authorizePage},
    {"POST", "o/oauth2/auth", false, &GameServer::authorize},
    {"POST", "o/oauth2/token", false, &GameServer::oauthToken},
    {"GET", "o/oauth2/approval", false, &GameServer::approvalPage},
    {"GET", "dialog/oauth", false, &GameServer::authorizePage},
    {"POST", "dialog/oauth", false, &GameServer::authorize},
    {"GET", "dialog/logout", false, &GameServer::signOut},
    {"GET", "connect/login_success.html", false, &GameServer::signedInPage},
    // The social network: its own access rules, its own error shape.
    {"GET", "graph/fql", false, &GameServer::socialQuery},
    {"GET", "graph/oauth/access_token", false, &GameServer::socialAppToken},
    {"GET", "graph/*", false, &GameServer::socialPerson},
    {"GET", "graph/*/friends", false, &GameServer::socialFriends},
    {"GET", "graph/*/picture", false, &GameServer::socialPicture},
    {"GET", "graph/*/scores", false, &GameServer::socialReadScores},
    {"POST", "graph/*/scores", false, &GameServer::socialPostScore},
    {"GET", "graph/*/achievements", false, &GameServer::socialReadAchievements},
    {"POST", "graph/*/achievements", false, &GameServer::socialPostAchievement},
    {"DELETE", "graph/*/achievements", false, &GameServer::socialDeleteAchievement},
    {"POST", "graph/*/accounts/test-users", false, &GameServer::socialTestUser},
    {"GET", "graph/*/feed", false, &GameServer::socialReadFeed},
    {"POST", "graph/*/feed", false, &GameServer::socialPostFeed},
    {"GET", "graph/*/apprequests", false, &GameServer::socialReadRequests},
    {"DELETE", "graph/*", false, &GameServer::socialDelete},
    {"POST", "graph/*", false, &GameServer::socialDelete},
}};

bool GameServer::Route::matches(const Call& call) const
{
    if (call.method != method)
        return false;
    const auto& path = call.target.segments();
    std::size_t index = 0;
    std::string_view rest = pattern;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const auto part = rest.substr(0, slash);
        // The length is tested first, so a path shorter than the pattern fails before it is
        // indexed.
        if (index >= path.size() || path[index].empty() || (part != "*" && path[index] != part))
            return false;
        ++index;
        // Without a further slash this was the last part, and an empty rest ends the loop.
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    // Refuses a longer path: matches/42/data/x has four segments, but the pattern used up only
    // three.
    return index == path.size();
}

Reply GameServer::dispatch(Call& call)
{
    const auto& path = call.target.segments();
    // Handled ahead of the table because a pattern has a fixed number of segments and an asset
    // path does not. The host gets the segments after "assets". Other methods on such a path fit
    // no route and end as not found.
    if (!path.empty() && path[0] == "assets" && call.method == "GET")
        return _assets->get({path.begin() + 1, path.end()});
    for (const auto& route : Routes) {
        if (!route.matches(call))
            continue;
        // Checked only once a route fits, so an unknown path gives 404 with or without a login. On
        // success call.account is set for the method below.
        if (route.needsLogin && !authorise(call))
            return Reply::error(status::Unauthorized, BadTokenMarker);
        return (this->*route.handle)(call);
    }
    return Reply::error(NotFound, "no such endpoint");
}

// Prefers the name the client used to reach the server, which may differ from the configured host.
// A missing or unusual Host header falls back to url().
std::string GameServer::baseUrl(const Call& call) const
{
    return isPlainHost(call.host) ? (call.secure ? "https://" : "http://") + call.host : url();
}

Reply GameServer::versionRecord(Call& call)
{
    return Reply::json(_version->text(baseUrl(call)));
}

// Joins two answers into one: the player's stored data, with the match list added under "matches".
// The ordered JSON type keeps the keys in the order they were written.
Reply GameServer::playerData(Call& call)
{
    auto reply = _playerData->all(call.account);
    // An error body is plain text and would not parse as JSON, so it is passed on as it is.
    if (reply.status != Reply::Ok)
        return reply;
    auto record = nlohmann::ordered_json::parse(reply.body);
    record["matches"] = nlohmann::ordered_json::parse(_matches->listText(call.account));
    return Reply::json(record.dump());
}

Reply GameServer::listMatches(Call& call)
{
    return _matches->list(call.account, call.target);
}

Reply GameServer::newMatch(Call& call)
{
    return _matchMaker->create(call.account, call.target);
}

// The route's pattern guarantees the segments indexed here and in the methods below, so they check
// no length. A change to a pattern in Routes means changing these numbers too.
Reply GameServer::readMatchData(Call& call)
{
    return _matches->readData(call.account, call.target.segments()[1]);
}

Reply GameServer::postMatchData(Call& call)
{
    return _matches->postData(call.account, call.target.segments()[1], call.body);
}

Reply GameServer::postTurn(Call& call)
{
    return _matches->postTurn(call.account, call.target.segments()[1], call.body);
}

Reply GameServer::joinMatch(Call& call)
{
    return _matches->join(call.account, call.target.segments()[1]);
}

// In matches/7/nextturnplayers/x segment 1 is the match, 7, and segment 3 the value, x. Status and
// conversation paths are laid out the same way.
Reply GameServer::setNextTurn(Call& call)
{
    return _matches->setNextTurn(call.account, call.target.segments()[1], call.target.segments()[3]);
}

Reply GameServer::postPlayerState(Call& call)
{
    return _matches->postState(call.account, call.target.segments()[1], call.body);
}

Reply GameServer::setMatchStatus(Call& call)
{
    return _matches->setStatus(call.account, call.target.segments()[1], call.target.segments()[3]);
}

// A missing startindex becomes the empty string, which read() takes as a request for the whole
// chat.
Reply GameServer::readConversation(Call& call)
{
    return _conversations->read(call.account, call.target.segments()[1], call.target.value("startindex").value_or(""));
}

Reply GameServer::postConversation(Call& call)
{
    return _conversations->post(call.account, call.target.segments()[1], call.target.segments()[3]);
}

Reply GameServer::addDevice(Call& call)
{
    return _devices->addDevice(call.account, call.target.segments()[3]);
}

Reply GameServer::setBadgeCount(Call& call)
{
    return _devices->setBadgeCount(call.account, call.target.segments()[3]);
}

Reply GameServer::postAppRequests(Call& call)
{
    return _appRequests->post(call.account, call.body);
}

// The target goes along besides the segment, so that the query can be read as well.
Reply GameServer::postPurchase(Call& call)
{
    return _purchases->post(call.account, call.target.segments()[2], call.target, call.body);
}

// The social routes skip the login check, so call.account is still 0 here and in the methods
// below. The whole call is passed on instead, with the query and the Authorization header in it.
Reply GameServer::socialPerson(Call& call)
{
    return _social->person(call);
}

Reply GameServer::socialFriends(Call& call)
{
    return _social->friends(call);
}

Reply GameServer::socialQuery(Call& call)
{
    return _social->query(call);
}

Reply GameServer::socialPicture(Call& call)
{
    return _social->picture(call);
}

Reply GameServer::socialReadScores(Call& call)
{
    return _social->readScores(call);
}

Reply GameServer::socialPostScore(Call& call)
{
    return _social->postScore(call);
}

Reply GameServer::socialReadAchievements(Call& call)
{
    return _social->readAchievements(call);
}

Reply GameServer::socialPostAchievement(Call& call)
{
    return _social->postAchievement(call);
}

Reply GameServer::socialDeleteAchievement(Call& call)
{
    return _social->deleteAchievement(call);
}

Reply GameServer::socialAppToken(Call& call)
{
    return _social->appToken(call);
}

Reply GameServer::socialTestUser(Call& call)
{
    return _social->createTestUser(call);
}

Reply GameServer::socialReadFeed(Call& call)
{
    return _social->readFeed(call);
}

Reply GameServer::socialPostFeed(Call& call)
{
    return _social->postFeed(call);
}

Reply GameServer::socialReadRequests(Call& call)
{
    return _social->readRequests(call);
}

Reply GameServer::socialDelete(Call& call)
{
    return _social->deleteObject(call);
}

// No login was checked; the body is all that tells who is asking.
Reply GameServer::pollPushes(Call& call)
{
    return _pushes->poll(call.body);
}

// Shared by both sign-in addresses, "o/oauth2/auth" and "dialog/oauth"; the call's target still
// shows which one was used.
Reply GameServer::authorizePage(Call& call)
{
    return _oauth->authorizePage(call, baseUrl(call));
}

Reply GameServer::authorize(Call& call)
{
    return _oauth->authorize(call, baseUrl(call));
}

Reply GameServer::oauthToken(Call& call)
{
    return _oauth->token(call);
}

Reply GameServer::approvalPage(Call& call)
{
    return _oauth->approvalPage(call);
}

// Needs nothing from the call, but takes it because all entries in Routes share one signature.
Reply GameServer::signedInPage(Call&)
{
    return _oauth->signedInPage();
}

Reply GameServer::signOut(Call& call)
{
    return _oauth->signOut(call, baseUrl(call));
}

// The last segment is whatever "*" stood for. It is checked against the known kinds first, so an
// unknown name gives 404 without reaching the stored data. Writing follows the same rule.
Reply GameServer::readBlob(Call& call)
{
    const auto& kind = call.target.segments().back();
    return PlayerData::isKind(kind) ? _playerData->get(call.account, kind) : Reply::error(NotFound, "no such data");
}

Reply GameServer::writeBlob(Call& call)
{
    const auto& kind = call.target.segments().back();
    return PlayerData::isKind(kind) ? _playerData->post(call.account, kind, call.body)
                                    : Reply::error(NotFound, "no such data");
}

// Looks at the first two query pairs by position, not by name, so the same keys in another order
// or behind another parameter are refused. The account is written to the call only when the token
// is known, and stays untouched on failure.
bool GameServer::authorise(Call& call)
{
    const auto& query = call.target.query();
    // The game puts its login keys first, in this order.
    if (query.size() < 2 || query[0].first != "login_network" || query[0].second != LoginNetwork
        || query[1].first != "access_token")
        return false;
    const auto account = _accounts->accountOf(query[1].second);
    if (!account)
        return false;
    call.account = *account;
    return true;
}

// Turns a name and a passphrase into an access token. A known name and a newly created account get
// the same answer, so the client cannot tell them apart by it.
Reply GameServer::signIn(Call& call)
{
    // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
    // ends in the same 400 as a missing field.
    const auto body = nlohmann::json::parse(call.body, nullptr, false);
    // contains() has to come before each lookup, as reading a missing key from a const JSON object
    // is undefined.
    if (!body.is_object() || !body.contains("name") || !body["name"].is_string() || !body.contains("passphrase")
        || !body["passphrase"].is_string())
        return Reply::error(BadRequest, "a sign-in needs a name and a passphrase");
    const auto result = _accounts->signIn(body["name"].get<std::string>(), body["passphrase"].get<std::string>());
    switch (result.outcome) {
    case Accounts::Outcome::Invalid:
        return Reply::error(BadRequest, "a name or a passphrase that cannot be used");
    case Accounts::Outcome::WrongPassphrase:
        return Reply::error(status::Unauthorized, "wrong name or passphrase");
    case Accounts::Outcome::TooSoon: {
        constexpr std::int64_t MsPerSecond = 1000;
        // Rounds up, so a client that waits as told is not too early again: 1001 ms becomes 2 s,
        // and 2000 ms stays 2 s.
        const auto seconds = (result.retryAfter.count() + MsPerSecond - 1) / MsPerSecond;
        return Reply::error(TooManyRequests, fmt::format("too many failed sign-ins: try again in {} s", seconds));
    }
    case Accounts::Outcome::SignedIn:
    case Accounts::Outcome::Created:
        break;
    }
    // The account id goes out as text, not as a JSON number.
    return Reply::json(nlohmann::json{{"id", std::to_string(result.accountId)}, {"accessToken", result.accessToken},
        {"expireDate", isoTime(result.expiresMs)}}
                           .dump());
}

// Called from the request threads as well as from start(), so a log function in the options must
// cope with calls at the same time.
void GameServer::writeLog(const std::string& line) const
{
    if (_options.log) {
        _options.log(line);
        return;
    }
    // Joined into one string first, so that the parts of two threads' lines do not mix.
    std::cerr << "solitaire-server: " + line + "\n" << std::flush;
}

} // namespace quor::server
