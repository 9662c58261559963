/*
 * Checks how each run is sorted into test groups by configured percentage shares, and what is
 * reported to analytics. A test sets the shares, starts a new run through the fixture, and
 * compares the visible buttons with the group names and the recorded events. The single instance,
 * the constants lookup and the analytics target are shared by the process, so the fixture resets
 * them around each test.
 */
#include "solitaire/services/ABTest.h"
#include "core/logging/Log.h"
#include "core/service/QuorvaneAnalyticDummy.h"
#include "engine/runtime/Random.h"
#include "solitaire/assets/macros/Constants.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <vector>

namespace quor::solitaire {
namespace {

class EventRecorder : public core::QuorvaneAnalyticDummy {
public:
    void logEvent(const std::string& category, const std::string& label, const serial::Value&) override
    {
        // The value of the event is left out, so tests compare only category and label.
        events.push_back(category + "/" + label);
    }
    std::vector<std::string> events;
};

class ABTestTest : public testing::Test {
protected:
    void SetUp() override
    {
        core::Log::setAnalyticInterface(_recorder);
        ABTest::resetForNewRun();
    }
    void TearDown() override
    {
        core::Log::setAnalyticInterface(nullptr);
        Constants::setLookup(nullptr);
        ABTest::resetForNewRun();
    }
    static void useShares(std::map<std::string, std::string> constants)
    {
        // The map is captured by copy because the lookup is used long after this call returns. A
        // constant that is not listed reads as "0", which means a share of none.
        Constants::setLookup([constants](const std::string& key) {
            const auto found = constants.find(key);
            return found == constants.end() ? std::string("0") : found->second;
        });
    }
    /// A fresh run's instance, after which its events are in the recorder.
    ABTest& newRun()
    {
        ABTest::resetForNewRun();
        // The events are emptied before the new instance is made, so the recorder holds this run's
        // events and none from earlier ones.
        _recorder->events.clear();
        return ABTest::getABTest();
    }

    std::shared_ptr<EventRecorder> _recorder = std::make_shared<EventRecorder>();
};

TEST_F(ABTestTest, SharesOfNoneOrAllShowTheButtonsAndReportNothing)
{
    struct Case {
        const char* playAgain;
        const char* solo;
        bool playAgainVisible;
    };
    // A play-again share of 0 hides the button in every run, but a solo share of 0 shows it.
    for (const auto& c : {Case{"0", "0", false}, Case{"100", "100", true}}) {
        useShares({{"playagainvisible", c.playAgain}, {"singleplayer_visible", c.solo}});
        // Twenty runs are made because the draw is random, and a single one could come out right
        // by luck.
        for (int run = 0; run < 20; ++run) {
            auto& test = newRun();
            EXPECT_EQ(test.isPlayAgainButtonVisible(), c.playAgainVisible) << c.playAgain;
            EXPECT_TRUE(test.isPlaySoloVisible()) << c.solo;
            EXPECT_FALSE(test.isPlayAgainVisibleAorB());
            EXPECT_FALSE(test.isPlaySoloVisibleAorB());
            EXPECT_TRUE(_recorder->events.empty());
        }
    }
}

TEST_F(ABTestTest, AnEvenShareSplitsRunsAndEveryRunReportsItsBuckets)
{
    useShares({{"playagainvisible", "50"}, {"singleplayer_visible", "50"}});
    // A fixed seed gives the same draws each time, so the limits at the end cannot fail now and
    // then.
    Random::seed(7);
    constexpr int RUNS = 400;
    int playAgainHidden = 0;
    int soloHidden = 0;
    for (int run = 0; run < RUNS; ++run) {
        auto& test = newRun();
        playAgainHidden += test.isPlayAgainButtonVisible() ? 0 : 1;
        soloHidden += test.isPlaySoloVisible() ? 0 : 1;
        // These stop the test on an empty group, because the lines below dereference it.
        ASSERT_TRUE(test.isPlayAgainVisibleAorB());
        ASSERT_TRUE(test.isPlaySoloVisibleAorB());
        EXPECT_EQ(*test.isPlayAgainVisibleAorB(),
            test.isPlayAgainButtonVisible() ? ABTest::PLAY_AGAIN_VISIBLE : ABTest::PLAY_AGAIN_HIDDEN);
        EXPECT_EQ(*test.isPlaySoloVisibleAorB(), test.isPlaySoloVisible() ? ABTest::SOLO_VISIBLE : ABTest::SOLO_HIDDEN);
        // The whole list is compared, so each group must be reported exactly once, play again
        // before solo, however often the getters are asked.
        const std::vector<std::string> expected{
            std::string("ab-test/") + *test.isPlayAgainVisibleAorB(),
            std::string("ab-test/") + *test.isPlaySoloVisibleAorB(),
        };
        EXPECT_EQ(_recorder->events, expected);
    }
    // About 200 of the 400 runs should hide each button. The limits work out to 133 and 266, wide
    // enough for an uneven draw and narrow enough to catch a share that is ignored.
    EXPECT_GT(playAgainHidden, RUNS / 3);
    EXPECT_LT(playAgainHidden, RUNS * 2 / 3);
    EXPECT_GT(soloHidden, RUNS / 3);
    EXPECT_LT(soloHidden, RUNS * 2 / 3);
}

TEST_F(ABTestTest, TheTutorialNeverRunsWithoutAShareAndAlwaysWithAFullOne)
{
    // An empty map makes the share of the tutorial read as "0".
    useShares({});
    for (int run = 0; run < 20; ++run) {
        EXPECT_FALSE(newRun().isFuxEnabled());
    }
    useShares({{"fuxenabled", "100"}});
    for (int run = 0; run < 20; ++run) {
        EXPECT_TRUE(newRun().isFuxEnabled());
    }
}

TEST_F(ABTestTest, OneInstancePerRun)
{
    useShares({});
    auto& first = ABTest::getABTest();
    EXPECT_EQ(&first, &ABTest::getABTest());
    try {
        // The instance from getABTest still exists here, so building another directly must throw.
        // Reaching the next line means that it did not.
        ABTest second;
        FAIL() << "a second instance was made";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "error");
    }
}

} // namespace
} // namespace quor::solitaire
