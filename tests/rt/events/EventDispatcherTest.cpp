/*
 * Exercises a dispatcher on its own, without a display tree: the order listeners run in, what a
 * listener may do to the dispatcher that is calling it, and how queries follow adds and removes.
 * Listeners write to locals captured by reference, and the assertions read those locals as soon as
 * the dispatch returns, since listeners run inside that call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/events/EventDispatcher.hpp"

using namespace velmora::rt;

namespace {

TEST(EventDispatcher, PriorityThenRegistrationOrder) {
    EventDispatcher d;
    std::vector<std::string> log;
    d.addEventListener("x", [&](Event&) { log.push_back("p0-first"); });
    // The fourth argument is the priority: higher runs earlier, and equal priorities keep the
    // order of registration. Listeners added without one land between 5 and -1.
    d.addEventListener("x", [&](Event&) { log.push_back("p5"); }, false, 5);
    d.addEventListener("x", [&](Event&) { log.push_back("p0-second"); });
    d.addEventListener("x", [&](Event&) { log.push_back("p-1"); }, false, -1);
    d.addEventListener("y", [&](Event&) { log.push_back("other type"); });
    d.dispatchEvent("x");
    EXPECT_EQ(log, (std::vector<std::string>{"p5", "p0-first", "p0-second", "p-1"}));
}

TEST(EventDispatcher, ChangesDuringDispatch) {
    EventDispatcher d;
    std::vector<std::string> log;
    // Declared ahead of the first listener because that closure captures it by reference; the real
    // id is filled in before any dispatch reads it.
    ListenerId second = 0;
    d.addEventListener("x", [&](Event&) {
        log.push_back("first");
        d.removeEventListener(second);  // removed before its turn: not called
        d.addEventListener("x", [&](Event&) { log.push_back("late"); });  // waits for the next dispatch
    });
    second = d.addEventListener("x", [&](Event&) { log.push_back("second"); });
    d.dispatchEvent("x");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    // The first listener runs again here: it removes an id that is already gone, which changes
    // nothing, and adds another "late" that has to wait, so only one "late" is logged.
    d.dispatchEvent("x");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST(EventDispatcher, StopImmediateSkipsLaterListenersAndPreventDefaultNeedsCancelable) {
    EventDispatcher d;
    int later = 0;
    d.addEventListener("x", [](Event& e) {
        e.preventDefault();
        e.stopImmediatePropagation();
    });
    d.addEventListener("x", [&](Event&) { ++later; });
    Event plain("x");
    EXPECT_TRUE(d.dispatchEvent(plain));  // not cancelable: preventDefault has no effect
    Event cancelable("x", false, true);
    EXPECT_FALSE(d.dispatchEvent(cancelable));
    // Covers both dispatches: stopping at once works whether or not the event is cancelable.
    EXPECT_EQ(later, 0);
    EXPECT_EQ(cancelable.target(), &d);
}

TEST(EventDispatcher, ListenerMayDestroyTheDispatcher) {
    auto d = std::make_unique<EventDispatcher>();
    int after = 0;
    // Destroys the dispatcher while its own dispatchEvent is still on the stack, so the loop over
    // listeners must not touch members afterwards. The event is a local of the test and outlives
    // it.
    d->addEventListener("x", [&](Event&) { d.reset(); });
    d->addEventListener("x", [&](Event&) { ++after; });
    Event e("x");
    d->dispatchEvent(e);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(after, 0);
}

TEST(EventDispatcher, HasListenerByPhaseAndRemoval) {
    EventDispatcher d;
    ListenerId id = d.addEventListener("x", [](Event&) {}, true);
    EXPECT_TRUE(d.hasEventListener("x"));
    EXPECT_TRUE(d.hasEventListener("x", true));
    EXPECT_FALSE(d.hasEventListener("x", false));
    d.removeEventListener(id);
    EXPECT_FALSE(d.hasEventListener("x"));
}

// Many types (more than the dispatcher's quick-answer bits, so some share one): every query and
// dispatch stays exact while listeners come and go by id, by type and all at once.
TEST(EventDispatcher, QueriesStayExactWithManyTypesComingAndGoing) {
    EventDispatcher d;
    constexpr int kTypes = 150;
    std::vector<std::string> types;
    std::vector<ListenerId> ids;
    std::vector<int> calls(kTypes, 0);
    for (int i = 0; i < kTypes; ++i) {
        // 7919 shares no factor with 1000, so the 150 names are all different: i = 1 gives
        // "t919Event", i = 2 gives "t838". A repeated name would let a removal by type drop
        // another index's listener.
        types.push_back("t" + std::to_string(i * 7919 % 1000) + (i % 2 ? "Event" : ""));
        ids.push_back(d.addEventListener(types.back(), [&calls, i](Event&) { ++calls[static_cast<std::size_t>(i)]; },
                                         i % 3 == 0));
    }
    // Mirrors the removals below: by id when i % 4 is 1, by type when i % 5 is 2. Index 17 meets
    // both, so its second removal finds nothing.
    auto present = [&](int i) { return i % 4 != 1 && i % 5 != 2; };
    for (int i = 0; i < kTypes; ++i) {
        if (i % 4 == 1) d.removeEventListener(ids[static_cast<std::size_t>(i)]);
        if (i % 5 == 2) d.removeEventListeners(types[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < kTypes; ++i) {
        const std::string& t = types[static_cast<std::size_t>(i)];
        EXPECT_EQ(d.hasEventListener(t), present(i)) << t;
        EXPECT_EQ(d.listensFor(t), present(i)) << t;
        EXPECT_EQ(d.hasEventListener(t, i % 3 == 0), present(i)) << t;
        EXPECT_FALSE(d.hasEventListener(t, i % 3 != 0)) << t;
        Event e(t);
        // Runs one phase directly, the one this listener was registered for, so a listener still
        // present counts exactly one call.
        d.invokeListeners(e, i % 3 == 0);
        EXPECT_EQ(calls[static_cast<std::size_t>(i)], present(i) ? 1 : 0) << t;
    }
    EXPECT_FALSE(d.listensFor("neverAdded"));
    d.removeAllEventListeners();
    for (const auto& t : types) EXPECT_FALSE(d.listensFor(t)) << t;
    // Clearing everything leaves the dispatcher usable, even for a type removed before.
    d.addEventListener(types[1], [](Event&) {});
    EXPECT_TRUE(d.hasEventListener(types[1]));
}

}  // namespace
