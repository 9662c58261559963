/*
 * Checks which hits the analytics binding writes, by reading back the tracker's file, one JSON
 * object per line. The fixture gives the binding a factory that builds a real tracker in a
 * temporary folder, so the tests see both when a tracker is built and what it sends. Time is a
 * manual clock, moved by the tests. The last test leaves the fixture aside and uses a factory that
 * yields no tracker.
 */
#include "app/services/AnalyticGoogleNative.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Timer.h"
#include "engine/serial/Json.h"
#include "native/analytics/AnalyticsTracker.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace quor::app {
namespace {

class AnalyticGoogleNativeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs going on side by side out of each other's folder; the
        // removal clears what an earlier process with the same id may have left, since old hits
        // would be counted too.
        _folder = std::filesystem::temp_directory_path() / ("analytic-google-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        // Set before the binding is created, so that its completion waits until a test moves the
        // clock.
        Clock::setManual(true);
        _binding = create<AnalyticGoogleNative>(
            "UA-7", [this] { ++_completions; },
            [this](const std::string& id) {
                ++_built;
                return create<native::AnalyticsTracker>(_folder / native::AnalyticsTracker::FileName, id);
            });
    }
    void TearDown() override
    {
        _binding->dispose();
        Clock::setManual(false);
        std::filesystem::remove_all(_folder);
    }
    /// Every hit written so far, after sending the queue.
    std::vector<nlohmann::json> hits() const
    {
        // There is no tracker before the first version is set. Afterwards hits may still wait in
        // its queue, and without dispatch the file would lack them.
        if (_binding->tracker()) {
            _binding->tracker()->dispatch();
        }
        std::vector<nlohmann::json> parsed;
        std::ifstream in(_folder / native::AnalyticsTracker::FileName);
        for (std::string line; std::getline(in, line);) {
            parsed.push_back(nlohmann::json::parse(line));
        }
        return parsed;
    }
    std::vector<nlohmann::json> hitsOf(const std::string& kind) const
    {
        std::vector<nlohmann::json> found;
        for (auto& hit : hits()) {
            if (hit["hit"] == kind) {
                found.push_back(hit);
            }
        }
        return found;
    }

    std::filesystem::path _folder;
    std::shared_ptr<AnalyticGoogleNative> _binding;
    int _completions = 0;
    int _built = 0;
};

TEST_F(AnalyticGoogleNativeTest, StaysSilentUntilTheVersionIsKnownAndDropsWhatCameBefore)
{
    // Completion is not reported from inside create: it takes a tick of the clock and a run of the
    // due timers.
    EXPECT_EQ(_completions, 0);
    Clock::advance(1);
    Timer::fireDue();
    EXPECT_EQ(_completions, 1);

    // With no version set, the event, the error and the session are dropped, not queued: the
    // factory is not even asked, and none of the three turns up in the file later.
    _binding->logEvent("ui-home", "__constructor", nullptr);
    _binding->logError("ERROR", "early");
    _binding->startSession();
    EXPECT_EQ(_built, 0);
    _binding->setAppVersion("AND_101");
    EXPECT_EQ(_built, 1);
    const auto written = hits();
    ASSERT_EQ(written.size(), 1U) << "only the session of the new version";
    EXPECT_EQ(written[0]["hit"], "session");
    EXPECT_EQ(written[0]["app"], AnalyticGoogleNative::kPackageName);
    EXPECT_EQ(written[0]["version"], "AND_101");

    _binding->setAppVersion("AND_101");
    EXPECT_EQ(hitsOf("session").size(), 1U) << "the same version starts no session";
    _binding->setAppVersion("AND_102");
    EXPECT_EQ(hitsOf("session").size(), 2U);
}

TEST_F(AnalyticGoogleNativeTest, ASessionStartsAgainOnlyAfterTwoMinutesAway)
{
    _binding->setAppVersion("AND_101");
    const auto sessions = [this] { return hitsOf("session").size(); };
    // The version opened one session and the first call adds a second. The next call finds a
    // session started and not ended, so the count stays at two.
    _binding->startSession();
    _binding->startSession();
    EXPECT_EQ(sessions(), 2U) << "the version's session and one started session";

    _binding->endSession();
    // The limit is 120,000 ms after endSession and counts as reached when met exactly: 119,000
    // starts nothing, 119,000 + 1,000 does. The refused start in between does not begin the wait
    // anew.
    Clock::advance(119'000);
    _binding->startSession();
    EXPECT_EQ(sessions(), 2U);
    Clock::advance(1'000);
    _binding->startSession();
    EXPECT_EQ(sessions(), 3U);
}

TEST_F(AnalyticGoogleNativeTest, EventsCarryTheirRecordAsJsonWithTheActionAdded)
{
    _binding->setAppVersion("AND_101");
    // A null record is replaced by one whose source is the action. This call also yields the one
    // view hit checked below; the two other categories yield events alone.
    _binding->logEvent("ui-home", "__constructor", nullptr);
    auto record = serial::Value::object();
    record.asObject().set("id", 5);
    _binding->logEvent("model-currency", "buyCoins", record);
    // Plain text cannot take a label member, so it is wrapped as the source of a new record.
    _binding->logEvent("solitaire", "text", "hello");

    const auto events = hitsOf("event");
    ASSERT_EQ(events.size(), 3U);
    EXPECT_EQ(events[0]["label"], R"({"source":"__constructor","label":"__constructor"})");
    EXPECT_EQ(events[1]["label"], R"({"id":5,"label":"buyCoins"})");
    EXPECT_EQ(record.asObject().find("label")->asString(), "buyCoins") << "the caller's record receives it";
    EXPECT_EQ(events[2]["label"], R"({"source":"hello","label":"text"})");
    const auto views = hitsOf("view");
    ASSERT_EQ(views.size(), 1U);
    EXPECT_EQ(views[0]["screen"], "ui-home");
}

TEST_F(AnalyticGoogleNativeTest, APurchaseRecordsItsUnitPriceAndIsSentAtOnce)
{
    _binding->setAppVersion("AND_101");
    _binding->logError("ERROR", "lost");
    _binding->setInAppTransaction("order-1", "coins_1", 0.99, 1, "coins", "USD");
    _binding->setInAppTransaction("order-2", "coins_3", 3, 0, "", "USD");
    // The file is read directly because hits() would dispatch the queue itself and so hide whether
    // the purchase had sent it.
    std::ifstream in(_folder / native::AnalyticsTracker::FileName);
    std::vector<nlohmann::json> written;
    for (std::string line; std::getline(in, line);) {
        written.push_back(nlohmann::json::parse(line));
    }
    // By index: 0 is the session, 1 the exception, 2 and 3 the first purchase's transaction and
    // item, 4 and 5 the second's. The error logged earlier leaves with the same sending and keeps
    // its place.
    ASSERT_EQ(written.size(), 6U) << "session, exception, and two transactions of two hits each";
    EXPECT_EQ(written[1]["hit"], "exception");
    EXPECT_EQ(written[1]["id"], "ERROR");
    EXPECT_EQ(written[1]["description"], "lost");
    EXPECT_EQ(written[2]["total"], "0.99");
    EXPECT_EQ(written[3]["price"], "0.99");
    EXPECT_EQ(written[3]["code"], "coins_1");
    EXPECT_EQ(written[3]["category"], "coins");
    // A quantity of 0 cannot divide the cost, so the cost of 3 is written whole, and without
    // decimals.
    EXPECT_EQ(written[5]["price"], "3") << "no quantity: the whole cost is one unit";
}

TEST(AnalyticGoogleNativeWithout, ADeviceWithoutATrackerStaysSilentForTheRun)
{
    int asked = 0;
    // The null answer is remembered: the second version does not ask the factory again, so the
    // count stays at one.
    auto binding = create<AnalyticGoogleNative>("UA-7", nullptr, [&](const std::string&) {
        ++asked;
        return std::shared_ptr<native::AnalyticsTracker>();
    });
    binding->setAppVersion("AND_101");
    binding->setAppVersion("AND_102");
    binding->logEvent("ui-home", "__constructor", nullptr);
    binding->startSession();
    binding->endSession();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(binding->tracker());
    binding->dispose();
}

} // namespace
} // namespace quor::app
