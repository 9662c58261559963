#include "native/push/PushService.h"

#include "engine/io/HttpClient.h"
#include "engine/io/KeyValueStore.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Timer.h"

#include <nlohmann/json.hpp>

#include <random>

namespace quor::native {

namespace {
constexpr const char* kDeviceIdKey = "pushDeviceId";
constexpr int kDeviceIdBytes = 16;
/// A poll that takes longer than the interval is dropped rather than left to pile up.
constexpr std::chrono::milliseconds kConnectTimeout{800};
constexpr std::chrono::milliseconds kTotalTimeout{2000};
/// Twenty payloads at most: a larger reply is not the relay's.
constexpr std::size_t kMaxReplyBytes = std::size_t{256} << 10;
constexpr int kHttpOk = 200;

std::string newDeviceId()
{
    std::random_device source;
    std::uniform_int_distribution<int> byte(0, 255);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id(2 * kDeviceIdBytes, '0');
    for (std::size_t i = 0; i < id.size(); i += 2) {
        const auto value = byte(source);
        id[i] = kHex[value / 16];
        id[i + 1] = kHex[value % 16];
    }
    return id;
}
} // namespace

PushService::PushService(std::string serverUrl, std::shared_ptr<io::KeyValueStore> store)
    : _serverUrl(std::move(serverUrl)), _store(std::move(store))
{
    while (!_serverUrl.empty() && _serverUrl.back() == '/') {
        _serverUrl.pop_back();
    }
}

bool PushService::init()
{
    return _store != nullptr;
}

std::string PushService::status() const
{
    return _polling ? "polling" : "idle";
}

void PushService::registerDevice(const std::string& senderId)
{
    if (senderId.empty() || !_store) {
        MainQueue::later(bind([this] { onError.dispatch("no sender id or no store for the device id"); }));
        return;
    }
    const auto id = deviceId();
    if (id.empty()) {
        MainQueue::later(bind([this] { onError.dispatch("the device id could not be kept"); }));
        return;
    }
    if (!_timer) {
        _timer = create<Timer>(kPollIntervalMs);
        _timer->onTimer.add(*this, [this] { poll(); });
    }
    _polling = true;
    _timer->start();
    MainQueue::later(bind([this, id] { onRegistered.dispatch(id); }));
}

void PushService::unregister()
{
    _polling = false;
    if (_timer) {
        _timer->stop();
    }
    if (_call) {
        _call->dispose();
        _call.reset();
    }
}

void PushService::onDispose()
{
    unregister();
    if (_timer) {
        _timer->dispose();
    }
}

const std::string& PushService::deviceId()
{
    if (!_deviceId.empty()) {
        return _deviceId;
    }
    _deviceId = _store->getText(kDeviceIdKey);
    if (_deviceId.size() >= 2 * kDeviceIdBytes) {
        return _deviceId;
    }
    _deviceId = newDeviceId();
    if (!_store->set(kDeviceIdKey, _deviceId)) {
        _deviceId.clear();
    }
    return _deviceId;
}

void PushService::poll()
{
    if (!_polling || (_call && !_call->finished())) {
        return;
    }
    io::HttpRequest request;
    request.method = "POST";
    request.url = _serverUrl + kPollPath;
    request.contentType = "application/json";
    request.body = nlohmann::json{{"device", deviceId()}}.dump();
    request.connectTimeout = kConnectTimeout;
    request.totalTimeout = kTotalTimeout;
    request.maxReplyBytes = kMaxReplyBytes;
    // A relay that is down or slow is asked again at the next tick; nothing is reported.
    _call = io::HttpClient::send(std::move(request), bind([this](const io::HttpResponse& response) {
        if (response.status == kHttpOk) {
            received(response.body);
        }
    }),
        [](const io::HttpError&) {});
}

void PushService::received(const std::string& body)
{
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains("pushes") || !json["pushes"].is_array()) {
        return;
    }
    for (const auto& push : json["pushes"]) {
        if (push.is_string() && _polling) {
            onMessage.dispatch(push.get<std::string>());
        }
    }
}

} // namespace quor::native
