#include "native/push/PushService.h"

#include "engine/io/KeyValueStore.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainQueue.h"
#include "support/LoopbackHttpServer.h"
#include "support/PollingSecond.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <deque>
#include <filesystem>
#include <mutex>

using namespace quor;
using native::PushService;

namespace {
constexpr double kSecondMs = 1000;
constexpr std::chrono::milliseconds kWaitStep{20};
constexpr int kMaxWaits = 100;

/// A relay of our own: it answers each poll with what is queued for the device that asks.
struct Relay {
    std::mutex mutex;
    std::string device;
    std::deque<std::string> queued;
    std::atomic<int> polls{0};
    std::string reply;

    void handle(const httplib::Request& request, httplib::Response& response)
    {
        ++polls;
        std::lock_guard lock(mutex);
        if (request.path != PushService::kPollPath) {
            response.status = 404;
            return;
        }
        device = nlohmann::json::parse(request.body).at("device").get<std::string>();
        if (!reply.empty()) {
            response.set_content(reply, "application/json");
            return;
        }
        auto pushes = nlohmann::json::array();
        for (; !queued.empty(); queued.pop_front()) {
            pushes.push_back(queued.front());
        }
        response.set_content(nlohmann::json{{"pushes", pushes}}.dump(), "application/json");
    }
};

struct PushServiceTest : ::testing::Test {
    std::filesystem::path storeFile = std::filesystem::temp_directory_path()
        / ("push-" + std::to_string(::getpid()) + "-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Relay relay;
    quor::testing::LoopbackHttpServer server{
        [this](const auto& request, auto& response) { relay.handle(request, response); }, true};
    std::vector<std::string> messages;
    std::vector<std::string> registrations;
    std::vector<std::string> errors;

    void SetUp() override { Clock::setManual(true); }
    void TearDown() override
    {
        Clock::setManual(false);
        io::KeyValueStore::closeAll();
        std::filesystem::remove(storeFile);
    }

    std::shared_ptr<PushService> open()
    {
        auto service = create<PushService>(server.url() + "/", io::KeyValueStore::openFile(storeFile));
        service->onMessage.add([this](const std::string& payload) { messages.push_back(payload); });
        service->onRegistered.add([this](const std::string& id) { registrations.push_back(id); });
        service->onError.add([this](const std::string& error) { errors.push_back(error); });
        return service;
    }

    /// One second of the clock, then until the poll it started has been answered.
    void second() { quor::testing::passPollingSecond(kSecondMs, kWaitStep, kMaxWaits); }
};
} // namespace

TEST_F(PushServiceTest, ARegisteredDeviceReceivesItsPushesInOrderAboutOnceASecond)
{
    auto service = open();
    ASSERT_TRUE(service->init());
    service->registerDevice("sender");
    MainQueue::drain();
    ASSERT_EQ(registrations.size(), 1U);
    EXPECT_GE(registrations[0].size(), 32U);
    EXPECT_EQ(relay.polls, 0) << "the first poll waits for the interval";

    {
        std::lock_guard lock(relay.mutex);
        relay.queued = {R"({"msg":"a","id":"1"})", R"({"msg":"b","id":"2"})"};
    }
    second();
    EXPECT_EQ(relay.polls, 1);
    EXPECT_EQ(relay.device, registrations[0]);
    EXPECT_EQ(messages, (std::vector<std::string>{R"({"msg":"a","id":"1"})", R"({"msg":"b","id":"2"})"}));
    second();
    EXPECT_EQ(relay.polls, 2);
    EXPECT_EQ(messages.size(), 2U);

    service->unregister();
    second();
    EXPECT_EQ(relay.polls, 2) << "no polls once unregistered";
    service->dispose();
}

TEST_F(PushServiceTest, TheDeviceIdIsKeptAcrossRestarts)
{
    auto first = open();
    first->registerDevice("sender");
    MainQueue::drain();
    first->dispose();
    io::KeyValueStore::closeAll();
    auto second = open();
    second->registerDevice("sender");
    MainQueue::drain();
    ASSERT_EQ(registrations.size(), 2U);
    EXPECT_EQ(registrations[0], registrations[1]);
    second->dispose();
}

TEST_F(PushServiceTest, RepliesThatAreNotTheRelaysAreIgnored)
{
    auto service = open();
    service->registerDevice("sender");
    MainQueue::drain();
    for (const auto* reply : {"not json", R"({"pushes":"x"})", R"({"pushes":[1,null,{"a":1}]})", R"([])"}) {
        {
            std::lock_guard lock(relay.mutex);
            relay.reply = reply;
        }
        second();
    }
    EXPECT_EQ(relay.polls, 4);
    EXPECT_TRUE(messages.empty());
    service->dispose();
}

TEST_F(PushServiceTest, AnEmptySenderIdIsAnErrorAndNothingPolls)
{
    auto service = open();
    service->registerDevice("");
    MainQueue::drain();
    EXPECT_EQ(errors.size(), 1U);
    EXPECT_TRUE(registrations.empty());
    second();
    EXPECT_EQ(relay.polls, 0);
    service->dispose();
}
