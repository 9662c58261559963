/*
 * Starts a game server over a fresh temporary folder for each test, points the game's service at
 * it and drives the game loop by hand. SetUp builds the folder, server, view and models; TearDown
 * settles the loop, searches both logs for secrets and takes everything down again. In between, a
 * test arranges server state through account and directCall, which bypass the game's own client,
 * and acts as the player after loginAs. runUntil and settle both repeat turnTheLoop and, once the
 * network is idle, jump the manual clock to the next due timer, so long waits cost little real
 * time.
 */
#include "LiveServerTest.h"

#include "support/GameRequest.h"
#include "support/Relay.h"

#include "core/logging/Log.h"
#include "engine/io/HttpClient.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/io/SecureStore.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Timer.h"
#include "server/GameServer.h"
#include "solitaire/model/PlayerLogin.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/AuthenticationLogin.h"
#include "solitaire/services/SolitaireService.h"

#include <algorithm>
#include <fstream>
#include <random>

namespace quor::solitaire::test {

namespace {
constexpr auto SliceOfRealTime = std::chrono::milliseconds(2);
constexpr auto DirectTimeout = std::chrono::seconds(5);
constexpr int HttpOk = 200;

// Stores and login are reached through static calls and outlive a fixture, so SetUp and TearDown
// both call this; otherwise one test's state could still be open when the next begins.
void forgetStores()
{
    io::KeyValueStore::closeAll();
    io::SecureStore::closeAll();
    SolitaireService::resetAuthentication();
}

bool networkIdle()
{
    return io::HttpClient::active() == 0;
}

// One pass in a fixed order: transfers get a 2 ms slice of real time, their results are pumped,
// due timers fire, and then the main queue is drained, so work queued by a reply or a timer runs
// in the same pass. The graveyard comes last, after the callbacks that may still use what it
// releases.
void turnTheLoop()
{
    io::HttpClient::wait(SliceOfRealTime);
    io::HttpClient::pump();
    Timer::fireDue();
    MainQueue::drain();
    Graveyard::release();
}
} // namespace

LiveServerTest::LiveServerTest() = default;
LiveServerTest::~LiveServerTest() = default;

void LiveServerTest::SetUp()
{
    std::random_device seed;
    folder = std::filesystem::temp_directory_path() / ("quor-live-server-" + std::to_string(seed()));
    std::filesystem::create_directories(folder / "content");
    std::ofstream(folder / "content" / "config.xml") << "<config/>";
    io::Paths::setData(folder / "profile");
    forgetStores();
    Clock::setManual(true);

    server::GameServer::Options options;
    options.dataFolder = folder / "data";
    options.contentFolder = folder / "content";
    options.threads = 16;
    // Server threads may log while the test thread reads, so the sink takes the same lock as
    // allLogLines.
    options.log = [this](const std::string& line) {
        std::lock_guard guard(_serverLogLock);
        _serverLog.push_back(line);
    };
    configure(options);
    server = std::make_unique<server::GameServer>(options);
    server->start();
    SolitaireService::setServiceUrls(server->url(), server->url());

    // Every request, reply and body goes to the log, so that a secret in any of them shows.
    SolitaireService::verbose = core::QuorvaneServiceVerbosity::DATA;
    view = std::make_shared<RecordingCommandView>();
    ServiceCommandView::installed() = view;
    core::Log::addTarget([this](const std::string& line) { _clientLog.push_back(line); });
    SolitaireModel::onLogout();
    SolitaireModel::connectModels();
    // As at start-up: the models read the player from the game's login record.
    PlayerLogin::install(std::make_shared<AuthenticationLogin>());
}

void LiveServerTest::TearDown()
{
    // Nothing of this test may go on inside the next one.
    settle();
    EXPECT_TRUE(networkIdle());
    for (const auto& line : allLogLines()) {
        for (const auto& secret : _secrets) {
            EXPECT_EQ(line.find(secret), std::string::npos) << "a secret in the log: " << line;
        }
    }
    SolitaireService::verbose = SolitaireService::VERBOSITY_ERRORS;
    SolitaireService::authentication().clear();
    SolitaireModel::onLogout();
    ServiceCommandView::installed().reset();
    // The log target captures this, so it has to go before the fixture does.
    core::Log::removeTarget();
    relay.reset();
    server.reset();
    forgetStores();
    PlayerLogin::install(nullptr);
    Clock::setManual(false);
    std::filesystem::remove_all(folder);
}

LiveAccount LiveServerTest::account(const std::string& name)
{
    const auto passphrase = "pass-" + name;
    // Registered before the request is sent, so the passphrase is looked for in the logs even when
    // the sign-in is refused.
    _secrets.push_back(passphrase);
    const nlohmann::json body{{"name", name}, {"passphrase", passphrase}};
    auto reply = direct().Post("/accounts/sign-in", body.dump(), "text/plain;charset=UTF-8");
    LiveAccount account;
    account.name = name;
    // A refusal marks the test as failed but does not stop it: the caller gets an account with
    // only the name filled in.
    if (!reply || reply->status != HttpOk) {
        ADD_FAILURE() << "sign-in of " << name << " refused";
        return account;
    }
    const auto record = nlohmann::json::parse(reply->body);
    account.id = record.at("id").get<std::string>();
    account.userId = "FB_" + account.id;
    account.accessToken = record.at("accessToken").get<std::string>();
    _secrets.push_back(account.accessToken);
    account.expireDate = record.at("expireDate").get<std::string>();
    return account;
}

void LiveServerTest::loginAs(const LiveAccount& account)
{
    auto& login = SolitaireService::authentication();
    login.clear();
    login.setLoginNetwork("FB");
    login.setUid(account.id);
    login.setDisplayName(account.name);
    login.setExpireDate(account.expireDate);
    login.setAccessToken(account.accessToken);
}

void LiveServerTest::logout()
{
    SolitaireService::authentication().clear();
    SolitaireModel::onLogout();
    SolitaireModel::connectModels();
}

testing::Relay& LiveServerTest::useRelay()
{
    // Only the service's URLs change; direct and directCall keep using server->url(), so arranging
    // state does not show up in the relay's exchanges.
    relay = std::make_unique<testing::Relay>("127.0.0.1", server->port());
    const auto url = relay->url("");
    SolitaireService::setServiceUrls(url, url);
    return *relay;
}

bool LiveServerTest::runUntil(const std::function<bool()>& done, std::chrono::milliseconds most)
{
    const auto deadline = std::chrono::steady_clock::now() + most;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        turnTheLoop();
        if (!networkIdle() || done()) {
            continue;
        }
        const auto dueMs = Timer::nextDueMs();
        // A negative due time means that no timer is pending. The queue gets one more drain, and
        // if that starts neither a transfer nor a timer, nothing is left that could make done()
        // true, so the loop gives up before the real deadline.
        if (dueMs < 0) {
            MainQueue::drain();
            if (networkIdle() && Timer::nextDueMs() < 0) {
                break;
            }
            continue;
        }
        // With the clock at 1000 and a timer due at 3000 this adds 2000; an overdue timer gives 0,
        // so the clock is not moved backwards.
        Clock::advance(std::max(0.0, dueMs - Clock::nowMs()));
    }
    return done();
}

void LiveServerTest::settle(double seconds)
{
    const double endMs = Clock::nowMs() + seconds * 1000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        turnTheLoop();
        if (!networkIdle()) {
            continue;
        }
        const auto dueMs = Timer::nextDueMs();
        // Timers beyond endMs stay pending: with settle(62) from clock 0, one due at 62000 still
        // fires and one due at 62001 does not.
        if (dueMs < 0 || dueMs > endMs) {
            break;
        }
        Clock::advance(std::max(0.0, dueMs - Clock::nowMs()));
    }
    if (endMs > Clock::nowMs()) {
        Clock::advance(endMs - Clock::nowMs());
    }
    turnTheLoop();
}

httplib::Client LiveServerTest::direct() const
{
    httplib::Client client(server->url());
    client.enable_server_certificate_verification(false);
    client.set_connection_timeout(DirectTimeout);
    client.set_read_timeout(DirectTimeout);
    return client;
}

nlohmann::json LiveServerTest::directCall(const LiveAccount& account, const std::string& method,
    const std::string& path, const std::string& body, const std::string& extraQuery)
{
    const auto target
        = path + "?login_network=FB&access_token=" + account.accessToken + (extraQuery.empty() ? "" : "&" + extraQuery);
    const auto request = testing::gameRequest(method, target, body);
    auto reply = direct().send(request);
    if (!reply || reply->status != HttpOk) {
        ADD_FAILURE() << method << " " << path << " answered " << (reply ? reply->status : 0) << " "
                      << (reply ? reply->body : "");
        return {};
    }
    // Parsing without exceptions gives a discarded value for text that is not JSON, and a bare
    // number is kept as text too: a reply of 12 becomes the string "12", which lets
    // arrangeInvitation read the id as a string.
    const auto parsed = nlohmann::json::parse(reply->body, nullptr, false);
    return parsed.is_object() || parsed.is_array() ? parsed : nlohmann::json(reply->body);
}

std::size_t LiveServerTest::logged(const std::string& text) const
{
    return static_cast<std::size_t>(std::count_if(_clientLog.begin(), _clientLog.end(),
        [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

std::vector<std::string> LiveServerTest::allLogLines() const
{
    std::vector<std::string> lines = _clientLog;
    std::lock_guard guard(_serverLogLock);
    lines.insert(lines.end(), _serverLog.begin(), _serverLog.end());
    return lines;
}

} // namespace quor::solitaire::test
