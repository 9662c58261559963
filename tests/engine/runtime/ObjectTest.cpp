/*
 * Checks when an Object's hooks run compared with when its memory goes. A probe counts through
 * pointers into the test's locals, so those locals must outlive it, and the destructor count moves
 * when Graveyard::release runs rather than when the last pointer is dropped.
 */
#include "engine/runtime/Object.h"

#include <gtest/gtest.h>

using namespace quor;

namespace {
struct Probe : Object {
    int* created;
    int* disposed;
    int* destroyed;
    Probe(int* c, int* d, int* x) : created(c), disposed(d), destroyed(x) { }
    ~Probe() override { ++*destroyed; }
    void onCreate() override { ++*created; }
    void onDispose() override { ++*disposed; }
};
} // namespace

TEST(Object, CreateRunsTheSecondStepAndDisposeRunsOnceWhileMemoryWaitsForTheFrameEnd)
{
    int created = 0, disposed = 0, destroyed = 0;
    auto probe = create<Probe>(&created, &disposed, &destroyed);
    EXPECT_EQ(created, 1);
    probe->dispose();
    probe->dispose();
    probe.reset();
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(destroyed, 0);
    Graveyard::release();
    EXPECT_EQ(destroyed, 1);
}

TEST(Object, BoundCallbackDoesNothingOnceItsOwnerIsDisposedOrGone)
{
    int created = 0, disposed = 0, destroyed = 0;
    auto probe = create<Probe>(&created, &disposed, &destroyed);
    int calls = 0;
    auto callback = probe->bind([&](int add) { calls += add; });
    callback(2);
    probe->dispose();
    // The total stays at 2: the 5 arrives after dispose, and the 7 after the memory itself is
    // gone.
    callback(5);
    probe.reset();
    Graveyard::release();
    callback(7);
    EXPECT_EQ(calls, 2);
}
