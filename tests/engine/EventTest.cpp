/*
 * Checks who is called when an event is raised and how long a listener lasts. Raise works on a
 * snapshot of the listeners, so changes made during a call count from the next raise. A
 * subscription owns its listener and removes it when reset or destroyed, unless ownership was
 * released.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Event.h"

namespace {

using engine::Event;
using engine::Subscription;

TEST(Event, EveryListenerOfTheSnapshotIsCalledOnceWhileOneRemovesItself) {
    Event<int> event;
    std::vector<std::string> calls;
    Subscription first;
    Subscription second;
    Subscription late;
    first = event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        first.Reset();
        second.Reset();  // still in the snapshot: called this time
        late = event.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    Subscription third = event.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "third 1"}));
    calls.clear();
    event.Raise(2);
    // Both resets have taken effect by now, and the listener added during the first raise comes
    // after the third one.
    EXPECT_EQ(calls, (std::vector<std::string>{"third 2", "late 2"}));
}

TEST(Event, SubscriptionsRemoveTheirListenerWhenTheyGo) {
    Event<> event;
    int calls = 0;
    {
        Subscription sub = event.Add([&] { ++calls; });
        EXPECT_TRUE(event.HasListeners());
        // Moving hands the listener over without adding another, and the emptied source removes
        // nothing when it goes.
        Subscription moved = std::move(sub);
        EXPECT_EQ(event.ListenerCount(), 1u);
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasListeners());
}

TEST(Event, ListenersCanBeRemovedByIdOrAllAtOnce) {
    Event<> event;
    int a = 0;
    int b = 0;
    // Release gives up ownership; otherwise the temporary subscription would remove the listener
    // at the end of this statement.
    engine::ListenerId idA = event.Add([&] { ++a; }).Release();
    Subscription subB = event.Add([&] { ++b; });
    EXPECT_TRUE(event.Remove(idA));
    EXPECT_FALSE(event.Remove(idA));
    event.Raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    event.RemoveAll();
    event.Raise();
    EXPECT_EQ(b, 1);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(Event, ASubscriptionMayOutliveItsEvent) {
    Subscription sub;
    {
        Event<> event;
        sub = event.Add([] {});
        EXPECT_TRUE(sub.Active());
    }
    EXPECT_FALSE(sub.Active());
    sub.Reset();  // no crash
}

}  // namespace
