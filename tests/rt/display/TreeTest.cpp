/*
 * Exercises the parent and child links of display objects and the events that changes to them
 * send. Adding or removing a node under a staged parent walks the subtree parent first and
 * delivers the stage events before the call returns, so a listener can alter the tree in the
 * middle of the walk. Parents keep children alive through shared pointers, while children only
 * point back, which is why a child can outlast its parent. Broadcasts ignore the tree and reach
 * live listeners in order of creation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"

using namespace velmora::rt;

namespace {

std::shared_ptr<Sprite> named(const std::string& n) {
    auto s = std::make_shared<Sprite>();
    s->setName(n);
    return s;
}

TEST(DisplayTree, ChildListOperations) {
    auto box = named("box");
    auto a = named("a"), b = named("b"), c = named("c");
    box->addChild(a);
    box->addChild(b);
    box->addChildAt(c, 0);  // c a b
    ASSERT_EQ(box->numChildren(), 3);
    EXPECT_EQ(box->getChildAt(0), c);
    EXPECT_EQ(box->getChildByName("b"), b);
    EXPECT_EQ(box->getChildByName("zzz"), nullptr);
    EXPECT_EQ(box->getChildIndex(a.get()), 1);
    EXPECT_TRUE(box->setChildIndex(c.get(), 99));  // clamped to the top: a b c
    EXPECT_EQ(box->getChildIndex(c.get()), 2);
    EXPECT_TRUE(box->swapChildren(a.get(), c.get()));  // c b a
    EXPECT_EQ(box->getChildAt(0), c);
    EXPECT_EQ(box->getChildAt(2), a);
    box->addChild(c);  // re-adding an own child moves it to the top: b a c
    EXPECT_EQ(box->getChildAt(2), c);
    // An index out of range, or a child that isn't there, gives null rather than an error, so
    // callers must check the result.
    EXPECT_EQ(box->getChildAt(5), nullptr);
    EXPECT_EQ(box->removeChildAt(7), nullptr);
    EXPECT_EQ(box->removeChild(c.get()), c);
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(box->removeChild(c.get()), nullptr);
    box->removeChildren();
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(DisplayTree, AddingAnAttachedObjectMovesItAndCyclesAreRefused) {
    auto p1 = named("p1"), p2 = named("p2"), kid = named("kid");
    p1->addChild(kid);
    p2->addChild(kid);
    EXPECT_EQ(p1->numChildren(), 0);
    EXPECT_EQ(kid->parent(), p2.get());
    EXPECT_TRUE(p2->contains(kid.get()));
    EXPECT_TRUE(p2->contains(p2.get()));
    EXPECT_FALSE(p1->contains(kid.get()));
    // An object cannot hold itself or its own ancestor.
    EXPECT_EQ(p2->addChild(p2), nullptr);
    // kid already sits in p2, so this would close a loop; parents own their children, and such a
    // loop would never be freed. A refusal returns null and changes nothing.
    EXPECT_EQ(kid->addChild(p2), nullptr);
    EXPECT_EQ(p2->addChild(nullptr), nullptr);
    EXPECT_EQ(kid->numChildren(), 0);
}

TEST(DisplayTree, StageArrivalAndRemovalReachTheWholeSubtreeSynchronously) {
    auto stage = std::make_shared<Stage>();
    auto root = named("root"), mid = named("mid"), leaf = named("leaf");
    auto shape = std::make_shared<Shape>();
    shape->setName("shape");
    root->addChild(mid);
    mid->addChild(leaf);
    root->addChild(shape);
    std::vector<std::string> log;
    for (DisplayObject* n : {static_cast<DisplayObject*>(root.get()), static_cast<DisplayObject*>(mid.get()),
                             static_cast<DisplayObject*>(leaf.get()), static_cast<DisplayObject*>(shape.get())}) {
        n->addEventListener(Event::ADDED_TO_STAGE, [&log, n](Event& e) {
            EXPECT_EQ(e.target(), n);  // does not bubble: each node gets its own
            EXPECT_NE(n->stage(), nullptr);
            log.push_back("+" + n->name());
        });
        n->addEventListener(Event::REMOVED_FROM_STAGE, [&log, n](Event&) {
            EXPECT_NE(n->stage(), nullptr);  // still on the stage while it is told
            log.push_back("-" + n->name());
        });
    }
    int added = 0;
    root->addEventListener(Event::ADDED, [&](Event&) { ++added; });
    stage->addChild(root);
    // The marker shows that the events went out inside addChild: the arrivals must stand before it
    // in the log.
    log.push_back("after add");
    EXPECT_EQ(added, 1);
    EXPECT_EQ(leaf->stage(), stage.get());
    stage->removeChild(root.get());
    log.push_back("after remove");
    EXPECT_EQ(leaf->stage(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"+root", "+mid", "+leaf", "+shape", "after add", "-root", "-mid", "-leaf",
                                             "-shape", "after remove"}));
    // Adding below a node that is not on the stage sends no stage events.
    log.clear();
    auto extra = named("extra");
    extra->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("+extra"); });
    leaf->addChild(extra);
    EXPECT_TRUE(log.empty());
    stage->addChild(root);
    // "+extra" stands before "+shape" because extra is now leaf's child, and the walk finishes one
    // branch before the next.
    EXPECT_EQ(log, (std::vector<std::string>{"+root", "+mid", "+leaf", "+extra", "+shape"}));
}

// A subtree larger than the walk keeps in place: an ancestor's capture listener and the nodes'
// own listeners hear every node, in drawing order, on arrival and on removal; nodes nobody
// listens to are passed over silently.
TEST(DisplayTree, StageEventsOfALargeSubtreeReachCaptureListenersAbove) {
    auto stage = std::make_shared<Stage>();
    auto holder = named("holder");
    stage->addChild(holder);
    auto root = named("n0");
    std::vector<std::shared_ptr<Sprite>> nodes{root};
    for (int i = 1; i < 20; ++i) {
        auto n = named("n" + std::to_string(i));
        // Node i hangs under node (i - 1) / 2: n13 goes under n6, and n1 ends up above n3, n4, n7
        // to n10 and n15 to n19, eleven nodes.
        nodes[static_cast<std::size_t>((i - 1) / 2)]->addChild(n);
        nodes.push_back(n);
    }
    std::vector<std::string> heard, own;
    // The final true asks for the capture phase. Stage events don't bubble, so that is how holder
    // gets to hear about nodes below it.
    for (const char* type : {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE})
        holder->addEventListener(
            type, [&heard](Event& e) { heard.push_back(static_cast<DisplayObject*>(e.target())->name()); }, true);
    nodes[13]->addEventListener(Event::ADDED_TO_STAGE, [&own](Event&) { own.push_back("+n13"); });
    holder->addChild(root);
    std::vector<std::string> order;
    // The expected order is read from the tree, since parent-first order (n0, n1, n3, n7 and so
    // on) isn't creation order. The std::function gives the lambda a name it can call itself by.
    std::function<void(DisplayObject&)> walk = [&](DisplayObject& d) {
        order.push_back(d.name());
        if (auto* c = d.asContainer())
            for (const auto& k : c->children()) walk(*k);
    };
    walk(*root);
    EXPECT_EQ(heard, order);
    EXPECT_EQ(own, (std::vector<std::string>{"+n13"}));
    heard.clear();
    // The events go out before root is detached; afterwards holder would no longer be above it to
    // capture them.
    holder->removeChild(root.get());
    EXPECT_EQ(heard, order);
    // Taken out of a tree that is off the stage: nothing is heard; put on the stage: n1 and its
    // eleven descendants arrive.
    heard.clear();
    root->removeChild(nodes[1].get());
    EXPECT_TRUE(heard.empty());
    holder->addChild(nodes[1]);
    EXPECT_EQ(heard.size(), 12u);
}

TEST(DisplayTree, ListenerRemovingANodeDuringArrivalStopsItsEvents) {
    auto stage = std::make_shared<Stage>();
    auto root = named("root"), a = named("a"), b = named("b");
    root->addChild(a);
    root->addChild(b);
    std::vector<std::string> log;
    // The walk must look again at a node before telling it: b was due next but has left the stage.
    // The local pointer keeps b alive after root lets go.
    a->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) {
        log.push_back("+a");
        root->removeChild(b.get());  // b leaves before its turn
    });
    b->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("+b"); });
    stage->addChild(root);
    EXPECT_EQ(log, (std::vector<std::string>{"+a"}));
    EXPECT_EQ(b->parent(), nullptr);
}

TEST(DisplayTree, MovingBetweenStageParentsSendsRemovedThenAdded) {
    auto stage = std::make_shared<Stage>();
    auto l1 = named("l1"), l2 = named("l2"), kid = named("kid");
    stage->addChild(l1);
    stage->addChild(l2);
    l1->addChild(kid);
    std::vector<std::string> log;
    kid->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { log.push_back("-"); });
    kid->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("+"); });
    // A move counts as leaving and arriving even though both parents share one stage, so listeners
    // can pair setup with cleanup.
    l2->addChild(kid);
    EXPECT_EQ(log, (std::vector<std::string>{"-", "+"}));
    EXPECT_EQ(kid->parent(), l2.get());
}

TEST(DisplayTree, ChildOutlivingItsParentBecomesARoot) {
    auto kid = named("kid");
    {
        auto p = named("p");
        p->addChild(kid);
    }
    // The dying parent has to clear the link, or parent() would dangle. A node without a parent is
    // its own root.
    EXPECT_EQ(kid->parent(), nullptr);
    EXPECT_EQ(kid->root(), kid.get());
}

TEST(DisplayTree, BroadcastReachesListenersOnAndOffStage) {
    auto stage = std::make_shared<Stage>();
    auto on = named("on"), off = named("off"), silent = named("silent");
    stage->addChild(on);
    stage->addChild(silent);
    std::vector<std::string> log;
    on->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        EXPECT_EQ(e.target(), on.get());
        log.push_back("on");
    });
    off->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("off"); });
    Event e(Event::ENTER_FRAME);
    DisplayObject::broadcastEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"on", "off"}));
    log.clear();
    stage->removeChildren();
    // The stage has already let go, so this drops the last reference, and the destroyed object
    // must vanish from later broadcasts.
    on.reset();
    DisplayObject::broadcastEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"off"}));
    // A listener destroying an object that is due later in the same broadcast.
    auto victim = named("victim");
    victim->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("victim"); });
    // victim was created after off, so it is due later and dies before its turn; the broadcast
    // must cope with an object vanishing midway.
    off->addEventListener(Event::ENTER_FRAME, [&](Event&) { victim.reset(); });
    log.clear();
    DisplayObject::broadcastEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"off"}));
    EXPECT_EQ(victim, nullptr);
}

TEST(DisplayTree, BroadcastFollowsCreationOrderAcrossDestructions) {
    // Other objects may be alive already, so the count is taken relative to this: 4 made, 3
    // destroyed and 1 more made gives + 2.
    const std::size_t before = DisplayObject::liveCount();
    std::vector<std::string> log;
    std::vector<std::shared_ptr<Sprite>> made;
    for (const char* n : {"a", "b", "c", "d"}) {
        made.push_back(named(n));
        made.back()->addEventListener(Event::ENTER_FRAME, [&log, n](Event&) { log.push_back(n); });
    }
    made[0].reset();  // the first, a middle and the last go
    made[2].reset();
    made[3].reset();
    // This one has to come after b. If it took over the place freed by a, the log would read e, b.
    auto e2 = named("e");
    e2->addEventListener(Event::ENTER_FRAME, [&log](Event&) { log.push_back("e"); });
    EXPECT_EQ(DisplayObject::liveCount(), before + 2);
    Event e(Event::ENTER_FRAME);
    DisplayObject::broadcastEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "e"}));
}

}  // namespace
