/*
 * Sends hits to a tracker and reads its file back as JSON lines to check when hits are written and
 * which are kept. The fixture gives the tests a folder that does not exist at first and a manual
 * clock, so nothing falls due until a test advances the time. Hits wait in the tracker's queue
 * until a timer or an explicit dispatch writes them; the tests cover the limits of both the queue
 * and the file.
 */
#include "native/analytics/AnalyticsTracker.h"
#include "engine/io/Files.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Timer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace quor::native {
namespace {

class AnalyticsTrackerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's files.
        _folder = std::filesystem::temp_directory_path() / ("analytics-tracker-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        Clock::setManual(true);
    }
    void TearDown() override
    {
        // The manual setting belongs to the clock as a whole, not to this fixture, so it has to be
        // undone for the tests that follow.
        Clock::setManual(false);
        std::filesystem::remove_all(_folder);
    }
    std::filesystem::path file() const { return _folder / AnalyticsTracker::FileName; }
    // Reads the file as strictly as its format asks: each line must end in a newline, and parse
    // throws on a line that is not whole JSON, which fails the test too.
    std::vector<nlohmann::json> lines() const
    {
        std::vector<nlohmann::json> parsed;
        const auto read = io::Files::readSync(file());
        std::size_t start = 0;
        while (start < read.bytes.size()) {
            const auto end = read.bytes.find('\n', start);
            EXPECT_NE(end, std::string::npos) << "every line is ended";
            parsed.push_back(nlohmann::json::parse(read.bytes.substr(start, end - start)));
            start = end + 1;
        }
        return parsed;
    }

    std::filesystem::path _folder;
};

TEST_F(AnalyticsTrackerTest, HitsWaitForTheDispatchIntervalThenReachTheFileAsJsonLines)
{
    auto tracker = create<AnalyticsTracker>(file(), "UA-1");
    tracker->setAppName("com.example");
    tracker->setAppVersion("AND_101");
    tracker->setDispatchInterval(60);
    tracker->sendEvent("ui-home", "__constructor", "{\"source\":\"__constructor\"}");
    tracker->sendView("ui-home");
    EXPECT_FALSE(std::filesystem::exists(file()));

    // The interval was given as 60 and the clock moves by 60'000, so the one counts seconds and
    // the other milliseconds. Advancing the clock alone runs nothing; fireDue runs the timers that
    // have come due.
    Clock::advance(60'000);
    Timer::fireDue();
    const auto written = lines();
    ASSERT_EQ(written.size(), 2U);
    EXPECT_EQ(written[0]["hit"], "event");
    EXPECT_EQ(written[0]["tracker"], "UA-1");
    EXPECT_EQ(written[0]["category"], "ui-home");
    EXPECT_EQ(written[0]["label"], "{\"source\":\"__constructor\"}");
    EXPECT_EQ(written[0]["version"], "AND_101");
    EXPECT_EQ(written[1]["hit"], "view");
    EXPECT_EQ(tracker->queued(), 0U);

    // The byte 0xff never occurs in UTF-8, and nlohmann's dump throws on such text by default, so
    // a hit like this could otherwise be lost or break the dispatch.
    tracker->sendException("ERROR", "bad \xff text");
    tracker->dispatch();
    EXPECT_EQ(lines().size(), 3U) << "text that is not UTF-8 still makes a line that reads back";
    tracker->dispose();
}

TEST_F(AnalyticsTrackerTest, TheFileKeepsTheNewestWholeLinesWithinItsLimit)
{
    constexpr std::size_t LIMIT = 2'000;
    auto tracker = create<AnalyticsTracker>(file(), "UA-1", LIMIT);
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 10; ++i) {
            tracker->sendEvent("solitaire", "move", std::to_string(round * 10 + i));
        }
        tracker->dispatch();
        // Checked after every dispatch and not just at the end, so the file may not outgrow its
        // limit between rounds either.
        EXPECT_LE(std::filesystem::file_size(file()), LIMIT);
    }
    const auto written = lines();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back()["label"], "199");
    // The labels run from 0 to 199, so a first label above 100 shows that the older half has gone,
    // while the last label shows that the newest hit was kept.
    EXPECT_GT(std::stoi(written.front()["label"].get<std::string>()), 100);
    tracker->dispose();
}

TEST_F(AnalyticsTrackerTest, AnOversizedOrCutFileIsStartedAfreshNotGrown)
{
    constexpr std::size_t LIMIT = 1'000;
    // Three times the limit and without a single newline, so there is no whole line to keep and
    // only the new hit may remain.
    ASSERT_FALSE(io::Files::writeSync(file(), std::string(LIMIT * 3, 'x')));
    auto tracker = create<AnalyticsTracker>(file(), "UA-1", LIMIT);
    tracker->sendView("ui-home");
    tracker->dispatch();
    EXPECT_EQ(lines().size(), 1U);

    // The first line is whole and the second stops in the middle without a newline. The whole one
    // stays at index 0, so the new hit is expected at index 1.
    ASSERT_FALSE(io::Files::writeSync(file(), "{\"hit\":\"view\"}\n{\"hit\":\"ev"));
    tracker->sendView("ui-store");
    tracker->dispatch();
    const auto written = lines();
    ASSERT_EQ(written.size(), 2U) << "a line cut short is dropped";
    EXPECT_EQ(written[1]["screen"], "ui-store");
    tracker->dispose();
}

TEST_F(AnalyticsTrackerTest, TheQueueDropsItsOldestHitsPastItsBound)
{
    auto tracker = create<AnalyticsTracker>(file(), "UA-1");
    // Ten hits too many: labels 0 to 9 are dropped and the oldest one left is 10. The clock stands
    // still, so no timed dispatch empties the queue during the loop.
    for (std::size_t i = 0; i < AnalyticsTracker::MaxQueued + 10; ++i) {
        tracker->sendEvent("solitaire", "move", std::to_string(i));
    }
    EXPECT_EQ(tracker->queued(), AnalyticsTracker::MaxQueued);
    tracker->dispatch();
    const auto written = lines();
    ASSERT_EQ(written.size(), AnalyticsTracker::MaxQueued);
    EXPECT_EQ(written.front()["label"], "10");
    tracker->dispose();
}

} // namespace
} // namespace quor::native
