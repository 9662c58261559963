/*
 * Checks that one analytics call fans out to several registered services and that a bit mask
 * selects which of them hear it. The fixture registers three recording services,
 * callEveryOperation() sends each operation once through the multiplexer, and the tests read the
 * recorded calls. The mask is static and so shared by all multiplexers, which makes restoring it
 * part of teardown.
 */
#include "core/service/QuorvaneAnalyticMultiples.h"
#include "core/RecordingAnalytic.h"

#include <gtest/gtest.h>

namespace quor::core {
namespace {

// Must equal the number of calls in callEveryOperation(). The tests also read calls[3] and
// calls[9], so a call inserted in the middle moves those positions.
constexpr std::size_t operations = 10;

void callEveryOperation(IQuorvaneAnalytic& analytic)
{
    analytic.startSession();
    analytic.endSession();
    analytic.logEvent("model-currency", "buy", nullptr);
    analytic.logError("WARN", "odd");
    analytic.startTimedEvent("deal");
    analytic.endTimedEvent("deal");
    analytic.setAppVersion("AND_145");
    analytic.setGender("f");
    analytic.setUserId("17");
    analytic.setInAppTransaction("t1", "coins_500", 1.99, 1, "coins", "EUR");
}

class QuorvaneAnalyticMultiplesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto& service : services) {
            service = std::make_shared<testing::RecordingAnalytic>();
            multiples.addAnalytic(service);
        }
    }
    // All bits set lets every service hear again; a mask left behind would silence services in the
    // next test.
    void TearDown() override { QuorvaneAnalyticMultiples::setShowingMask(~0u); }

    QuorvaneAnalyticMultiples multiples;
    std::shared_ptr<testing::RecordingAnalytic> services[3];
};

TEST_F(QuorvaneAnalyticMultiplesTest, EveryServiceHearsEveryCallWithItsArgumentsAtStart)
{
    callEveryOperation(multiples);
    for (const auto& service : services) {
        ASSERT_EQ(service->calls.size(), operations);
        EXPECT_EQ(service->calls[3], "logError WARN odd");
        EXPECT_EQ(service->calls[9], "setInAppTransaction t1 coins_500 1.99 1 coins EUR");
    }
}

TEST_F(QuorvaneAnalyticMultiplesTest, TheMaskPicksServicesByTheirNumber)
{
    // 5 is binary 101, so bits 0 and 2 let services 0 and 2 hear while service 1 stays silent.
    QuorvaneAnalyticMultiples::setShowingMask(5);
    callEveryOperation(multiples);
    EXPECT_EQ(services[0]->calls.size(), operations);
    EXPECT_TRUE(services[1]->calls.empty());
    EXPECT_EQ(services[2]->calls.size(), operations);

    QuorvaneAnalyticMultiples::setShowingMask(0);
    callEveryOperation(multiples);
    // The count is still 10 and not 20, so the round under mask 0 reached nobody.
    EXPECT_EQ(services[0]->calls.size(), operations);
    EXPECT_EQ(services[2]->calls.size(), operations);
}

TEST_F(QuorvaneAnalyticMultiplesTest, RefusesAServiceForWhichTheMaskHasNoBit)
{
    // Three services are registered already, so the loop adds only the rest. The assertion ends
    // the test on an early refusal, which also keeps the loop from running forever.
    while (multiples.size() < QuorvaneAnalyticMultiples::MAX_SERVICES) {
        ASSERT_TRUE(multiples.addAnalytic(std::make_shared<testing::RecordingAnalytic>()));
    }
    EXPECT_FALSE(multiples.addAnalytic(std::make_shared<testing::RecordingAnalytic>()));
    EXPECT_FALSE(multiples.addAnalytic(nullptr));
    EXPECT_EQ(multiples.size(), QuorvaneAnalyticMultiples::MAX_SERVICES);
}

} // namespace
} // namespace quor::core
