/*
 * Checks what happens to a Signal's listeners when they are added, cut or orphaned, including
 * while a dispatch is running. Calls are recorded in locals, and a listener ends through its
 * Connection, through addOnce or through the disposal of its owner.
 */
#include "engine/runtime/Signal.h"

#include <gtest/gtest.h>

using namespace quor;

namespace {
struct Owner : Object { };
} // namespace

TEST(Signal, ListenerRemovedDuringDispatchIsNotCalledAgainAndAddedOneWaits)
{
    Signal<int> signal;
    std::vector<std::string> calls;
    Connection second;
    signal.add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        // Cuts the second listener before its turn in the running dispatch. The one added next
        // waits: dispatch 1 gives first1 alone, and dispatch 2 gives late2 but not the further
        // listener it adds.
        second.disconnect();
        signal.add([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    second = signal.add([&](int v) { calls.push_back("second" + std::to_string(v)); });
    signal.dispatch(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
    calls.clear();
    signal.dispatch(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

TEST(Signal, AddOnceFiresOnceEvenWhenDispatchNests)
{
    Signal<> signal;
    int count = 0;
    signal.addOnce([&] {
        ++count;
        // The listener must be out of the signal before it is called, or this nested dispatch
        // would recurse without end.
        signal.dispatch();
    });
    signal.dispatch();
    signal.dispatch();
    EXPECT_EQ(count, 1);
}

TEST(Signal, ListenerOfADisposedOwnerIsDropped)
{
    Signal<> signal;
    auto owner = create<Owner>();
    int count = 0;
    signal.add(*owner, [&] { ++count; });
    signal.dispatch();
    owner->dispose();
    signal.dispatch();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(signal.numListeners(), 0u);
    Graveyard::release();
}

TEST(Signal, ASignalNeverDispatchedDoesNotKeepEveryListenerEverCut)
{
    Signal<> rarelySent;
    int calls = 0;
    auto kept = rarelySent.add([&calls] { ++calls; });
    constexpr int widgets = 10000;
    for (int i = 0; i < widgets; ++i) {
        auto owner = create<Owner>();
        rarelySent.add(*owner, [&calls] { ++calls; });
        rarelySent.add([&calls] { ++calls; }).disconnect();
        owner->dispose();
    }
    // The loop cuts 20,000 listeners without a dispatch, so adding or cutting has to clear out
    // dead entries along the way.
    EXPECT_LT(rarelySent.entryCount(), 64u);
    rarelySent.dispatch();
    EXPECT_EQ(calls, 1);
    Graveyard::release();
}
