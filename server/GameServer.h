#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace quor::server {

class Database;
class Accounts;
class AssetsHost;
class VersionRecord;
class PlayerData;
class MatchMaker;
class MatchStore;
class Conversations;
class Devices;
class AppRequests;
class PurchaseHistory;
class SocialApi;
class PushRelay;
class OAuthPages;
struct Call;
struct Reply;

/// The game server over one database file: accounts, the version record, the assets host and
/// the player's data, the matches with their chat, the push devices, app requests and purchases,
/// and the social network's web API. It serves from threads of its own between start() and
/// stop(); the game embeds it on a free loopback port, the solitaire-server program runs it alone.
class GameServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        /// 0 takes a free port.
        int port = 0;
        std::filesystem::path dataFolder;
        std::filesystem::path contentFolder;
        /// Both or neither; with them the server speaks HTTPS and may listen beyond loopback.
        std::filesystem::path certificate;
        std::filesystem::path key;
        int threads = 64;
        std::size_t maxBodyBytes = 1024 * 1024;
        /// One line a request, never a token or a passphrase; standard error when empty. Called from
        /// the server's threads, several at once.
        std::function<void(const std::string&)> log;
        /// The wall clock in milliseconds; the system's when empty.
        std::function<std::int64_t()> nowMs;
    };

    static constexpr const char* DatabaseFile = "solitaire.sqlite";
    static constexpr const char* BadTokenMarker = "invalid auth_token:190/463";

    /// Opens the database and reads the settings; throws std::runtime_error on a bad option.
    explicit GameServer(Options options);
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;
    ~GameServer();

    /// Binds and starts serving; throws when the address cannot be bound.
    void start();
    /// Returns once no request is served any more; idempotent.
    void stop();
    int port() const { return _port; }
    /// "http://127.0.0.1:PORT", or https with a certificate.
    std::string url() const;

private:
    struct Route {
        std::string_view method;
        std::string_view pattern;
        bool needsLogin;
        Reply (GameServer::*handle)(Call&);

        bool matches(const Call& call) const;
    };
    static const std::array<Route, 45> Routes;

    void install();
    Reply dispatch(Call& call);
    Reply signIn(Call& call);
    Reply versionRecord(Call& call);
    Reply playerData(Call& call);
    Reply readBlob(Call& call);
    Reply writeBlob(Call& call);
    Reply listMatches(Call& call);
    Reply newMatch(Call& call);
    Reply readMatchData(Call& call);
    Reply postMatchData(Call& call);
    Reply postTurn(Call& call);
    Reply joinMatch(Call& call);
    Reply setNextTurn(Call& call);
    Reply postPlayerState(Call& call);
    Reply setMatchStatus(Call& call);
    Reply readConversation(Call& call);
    Reply postConversation(Call& call);
    Reply addDevice(Call& call);
    Reply setBadgeCount(Call& call);
    Reply postAppRequests(Call& call);
    Reply postPurchase(Call& call);
    Reply socialPerson(Call& call);
    Reply socialFriends(Call& call);
    Reply socialQuery(Call& call);
    Reply socialPicture(Call& call);
    Reply socialReadScores(Call& call);
    Reply socialPostScore(Call& call);
    Reply socialReadAchievements(Call& call);
    Reply socialPostAchievement(Call& call);
    Reply socialDeleteAchievement(Call& call);
    Reply socialAppToken(Call& call);
    Reply socialTestUser(Call& call);
    Reply socialReadFeed(Call& call);
    Reply socialPostFeed(Call& call);
    Reply socialReadRequests(Call& call);
    Reply socialDelete(Call& call);
    Reply pollPushes(Call& call);
    Reply authorizePage(Call& call);
    Reply authorize(Call& call);
    Reply oauthToken(Call& call);
    Reply approvalPage(Call& call);
    Reply signedInPage(Call& call);
    Reply signOut(Call& call);
    /// The address the caller reached this server at, for links back to it.
    std::string baseUrl(const Call& call) const;
    bool authorise(Call& call);
    void writeLog(const std::string& line) const;

    Options _options;
    std::unique_ptr<Database> _database;
    std::unique_ptr<PushRelay> _pushes;
    std::unique_ptr<OAuthPages> _oauth;
    std::unique_ptr<Accounts> _accounts;
    std::unique_ptr<AssetsHost> _assets;
    std::unique_ptr<VersionRecord> _version;
    std::unique_ptr<PlayerData> _playerData;
    std::unique_ptr<MatchMaker> _matchMaker;
    std::unique_ptr<MatchStore> _matches;
    std::unique_ptr<Conversations> _conversations;
    std::unique_ptr<Devices> _devices;
    std::unique_ptr<AppRequests> _appRequests;
    std::unique_ptr<PurchaseHistory> _purchases;
    std::unique_ptr<SocialApi> _social;
    std::unique_ptr<httplib::Server> _http;
    std::thread _thread;
    int _port = 0;
    /// The socket the server listens on, once bound.
    int _listener = -1;
};

} // namespace quor::server
