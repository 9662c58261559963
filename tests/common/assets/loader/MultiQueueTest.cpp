/*
 * Adds requests to a set of loader queues and checks which queue holds each one, how a title leads
 * back to its item, and what remains after a reset. It also checks how a set is sized and named,
 * and that executing empty queues completes nothing.
 */
#include "common/assets/loader/MultiQueue.h"

#include <gtest/gtest.h>

namespace quor::common {
namespace {

TEST(MultiQueue, HandsRequestsToItsQueuesInTurnWhateverTheirPriority)
{
    auto queues = create<MultiQueue>(3, true, nullptr);
    const io::LoadPriority priorities[]
        = {io::LoadPriority::High, io::LoadPriority::Low, io::LoadPriority::Normal, io::LoadPriority::Low};
    int index = 0;
    for (const auto priority : priorities) {
        const auto title = "t" + std::to_string(index++);
        // Four requests wrap round three queues: t0, t1 and t2 go to queues 0, 1 and 2, and t3
        // comes back to queue 0, which gives the sizes 2 and 1 below.
        queues->addItem("app:/" + title, title, {}, io::LoadKind::Binary, priority);
    }

    ASSERT_EQ(queues->queues().size(), 3U);
    EXPECT_EQ(queues->queues()[0]->name(), "queue_0");
    EXPECT_EQ(queues->queues()[2]->name(), "queue_2");
    EXPECT_EQ(queues->queues()[0]->items().size(), 2U);
    EXPECT_EQ(queues->queues()[1]->items().size(), 1U);
    const auto last = queues->getItemByTitle("t3");
    ASSERT_TRUE(last);
    EXPECT_EQ(queues->queues()[0]->findByTitle("t3"), last);
    EXPECT_FALSE(queues->getItemByTitle("none"));

    queues->reprioritize(last, io::LoadPriority::High);
    EXPECT_EQ(last->priority(), io::LoadPriority::High);
    queues->reset();
    EXPECT_FALSE(queues->getItemByTitle("t0"));
    queues->dispose();
}

TEST(MultiQueue, AQueueWithNothingToFetchIsNotStarted)
{
    // A count of 0 still yields one queue, and the fourth argument takes the place of "queue" in
    // its name.
    auto queues = create<MultiQueue>(0, true, nullptr, "solo");
    ASSERT_EQ(queues->queues().size(), 1U);
    EXPECT_EQ(queues->queues()[0]->name(), "solo_0");

    auto pair = create<MultiQueue>(2, true, nullptr);
    int completes = 0;
    for (const auto& queue : pair->queues()) {
        queue->onComplete.add([&] { ++completes; });
    }
    pair->execute();
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(pair->loading());
    queues->dispose();
    pair->dispose();
}

} // namespace
} // namespace quor::common
