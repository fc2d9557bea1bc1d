/*
 * Follows events through a small display tree: down from the stage in the capture phase, at the
 * target, then back up if the event bubbles. A parameterized table checks the exact sequence of
 * listener calls for each way of stopping. Separate tests cover changes to the tree during a
 * dispatch, mouse coordinates as seen by the receiving node, and key and focus events sent through
 * the stage. Each test builds its own tree, and its listeners append to a log or set locals that
 * are compared afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/FocusEvent.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/events/MouseEvent.hpp"

using namespace velmora::rt;

namespace {

// stage > a > b > c, each with a capture and a bubble listener that log "<name>:<phase>".
struct Tree {
    // The fixture holds its own reference to every node besides the one its parent holds, so
    // taking a node out of the tree does not destroy it until this reference is dropped too.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Sprite> a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(),
                            c = std::make_shared<Sprite>();
    std::vector<std::string> log;

    Tree() {
        a->setName("a");
        b->setName("b");
        c->setName("c");
        stage->addChild(a);
        a->addChild(b);
        b->addChild(c);
    }
    // Any name other than the first three yields c.
    DisplayObject* byName(const std::string& n) {
        if (n == "stage") return stage.get();
        if (n == "a") return a.get();
        if (n == "b") return b.get();
        return c.get();
    }
    static const char* phaseName(EventPhase p) {
        switch (p) {
        case EventPhase::Capturing: return "cap";
        case EventPhase::AtTarget: return "target";
        case EventPhase::Bubbling: return "bub";
        default: return "none";
        }
    }
    // Puts four listeners on each node: a capture pair and a bubble pair, where the second of a
    // pair has priority -1 and so runs after the first. Only the first one stops the event, when
    // its own entry equals stopAt, for example "a:cap". Whether the "2" entry of that node still
    // appears then tells the two kinds of stop apart.
    void listenAll(const std::string& type, const std::string& stopAt, bool immediate) {
        for (std::string n : {"stage", "a", "b", "c"}) {
            DisplayObject* node = byName(n);
            // The target has both pairs as well, yet the table expects "c:target" once: only the
            // pair registered without capture runs there.
            for (bool capture : {true, false}) {
                // The loop variables n and node are captured by value because the listeners run
                // long after the loop has ended.
                node->addEventListener(type, [this, n, node, stopAt, immediate](Event& e) {
                    // While a listener runs, currentTarget is the node it was added to, whatever
                    // the target is.
                    EXPECT_EQ(e.currentTarget(), node);
                    std::string entry = n + ":" + phaseName(e.eventPhase());
                    log.push_back(entry);
                    if (entry == stopAt) {
                        if (immediate)
                            e.stopImmediatePropagation();
                        else
                            e.stopPropagation();
                    }
                }, capture);
                // A second listener on the same node and phase shows stop vs stop-immediate.
                node->addEventListener(type, [this, n](Event& e) { log.push_back(n + ":" + phaseName(e.eventPhase()) + "2"); },
                                       capture, -1);
            }
        }
    }
};

struct FlowCase {
    const char* name;
    bool bubbles;
    const char* stopAt;
    bool immediate;
    // The complete log in call order, so an extra, missing or misplaced call fails the case.
    std::vector<std::string> expected;
};

class EventFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(EventFlow, PhasesAndStops) {
    const FlowCase& fc = GetParam();
    Tree t;
    t.listenAll("ping", fc.stopAt, fc.immediate);
    Event e("ping", fc.bubbles);
    t.c->dispatchEvent(e);
    EXPECT_EQ(t.log, fc.expected);
    EXPECT_EQ(e.target(), t.c.get());
    // After the dispatch the event still knows its target, but currentTarget is cleared because no
    // listener is running.
    EXPECT_EQ(e.currentTarget(), nullptr);
}

// With a stop at "a:cap", stopPropagation still lets "a:cap2" run, since it finishes the current
// node, and then b, c and the whole way back are skipped. The immediate form ends the log at
// "a:cap" itself. The last argument turns each case's name into the test name, so names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, EventFlow,
    ::testing::Values(
        FlowCase{"bubbling", true, "", false,
                 {"stage:cap", "stage:cap2", "a:cap", "a:cap2", "b:cap", "b:cap2", "c:target", "c:target2", "b:bub",
                  "b:bub2", "a:bub", "a:bub2", "stage:bub", "stage:bub2"}},
        FlowCase{"nonBubbling", false, "", false,
                 {"stage:cap", "stage:cap2", "a:cap", "a:cap2", "b:cap", "b:cap2", "c:target", "c:target2"}},
        FlowCase{"stopInCapture", true, "a:cap", false, {"stage:cap", "stage:cap2", "a:cap", "a:cap2"}},
        FlowCase{"stopImmediateInCapture", true, "a:cap", true, {"stage:cap", "stage:cap2", "a:cap"}},
        FlowCase{"stopAtTarget", true, "c:target", false,
                 {"stage:cap", "stage:cap2", "a:cap", "a:cap2", "b:cap", "b:cap2", "c:target", "c:target2"}},
        FlowCase{"stopWhileBubbling", true, "b:bub", false,
                 {"stage:cap", "stage:cap2", "a:cap", "a:cap2", "b:cap", "b:cap2", "c:target", "c:target2", "b:bub",
                  "b:bub2"}},
        FlowCase{"stopImmediateWhileBubbling", true, "b:bub", true,
                 {"stage:cap", "stage:cap2", "a:cap", "a:cap2", "b:cap", "b:cap2", "c:target", "c:target2",
                  "b:bub"}}),
    [](const ::testing::TestParamInfo<FlowCase>& i) { return std::string(i.param.name); });

TEST(EventFlowPath, PathIsFixedAndKeptAliveWhenTargetIsRemovedMidDispatch) {
    Tree t;
    std::weak_ptr<Sprite> weakC = t.c;
    std::vector<std::string> log;
    t.c->addEventListener("ping", [&](Event&) {
        // Drops the parent's reference in the middle of the dispatch. The parents to visit were
        // settled when it began, so b and stage are still called although c is no longer below
        // them.
        t.b->removeChild(t.c.get());
        t.c.reset();  // the tree's own reference is gone; the dispatch keeps c alive
        log.push_back("c");
    });
    // Runs after c has left the tree, and the target must still be set.
    t.c->addEventListener("ping", [&](Event& e) { log.push_back(e.target() ? "c2" : "null"); });
    t.b->addEventListener("ping", [&](Event&) { log.push_back("b"); });
    t.stage->addEventListener("ping", [&](Event&) { log.push_back("stage"); });
    {
        // The call needs a reference other than t.c, which the listener resets. It ends with this
        // block, so the expiry check below shows that nothing else still holds c.
        auto keep = t.c;
        Event e("ping", true);
        keep->dispatchEvent(e);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"c", "c2", "b", "stage"}));
    EXPECT_TRUE(weakC.expired());
}

TEST(EventFlowPath, SyntheticMouseEventOnAnyNodeGetsLocalPointAndBubbles) {
    Tree t;
    t.a->setX(100);
    t.a->setY(50);
    t.b->setScaleX(2);
    t.b->setScaleY(2);
    double lx = -1, ly = -1, sx = -1;
    t.c->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        auto& me = static_cast<MouseEvent&>(e);
        lx = me.localX();
        ly = me.localY();
    });
    t.stage->addEventListener(MouseEvent::CLICK, [&](Event& e) { sx = static_cast<MouseEvent&>(e).stageX(); });
    // The stage point (140, 90) becomes local to c by undoing a's offset and then b's scale: (140
    // - 100) / 2 = 20 and (90 - 50) / 2 = 20.
    MouseEvent me(MouseEvent::CLICK, true, false, 140, 90);
    t.c->dispatchEvent(me);
    EXPECT_DOUBLE_EQ(lx, 20);
    EXPECT_DOUBLE_EQ(ly, 20);
    EXPECT_DOUBLE_EQ(sx, 140);
}

TEST(EventFlowPath, HandMadeEventKeepsItsLocalPointAndGivenStagePoint) {
    Tree t;
    t.a->setX(100);
    double sx = -1, lx = -1, derived = -1;
    t.c->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        auto& me = static_cast<MouseEvent&>(e);
        sx = me.stageX();
        lx = me.localX();
        // Worked out from the local point, unlike stageX, which returns the value given to the
        // constructor: 3 + 100 from a's offset = 103.
        derived = me.derivedStageX();
    });
    MouseEvent me(MouseEvent::MOUSE_DOWN, true, false, 7, 8);  // the tap's own stage point
    me.setFixedLocalPoint(3, 4);                                // local point copied from another object
    t.c->dispatchEvent(me);
    EXPECT_DOUBLE_EQ(sx, 7);
    EXPECT_DOUBLE_EQ(lx, 3);
    EXPECT_DOUBLE_EQ(derived, 103);  // what the receiver's transform makes of the local point
}

TEST(EventFlowKeys, BackKeyIsCancelableAndGoesToFocusFirst) {
    Tree t;
    std::vector<std::string> log;
    t.stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& ke = static_cast<KeyboardEvent&>(e);
        log.push_back("stage:" + std::to_string(ke.keyCode()));
        if (ke.keyCode() == Keyboard::BACK) e.preventDefault();
    });
    t.b->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { log.push_back("b"); });
    // dispatchKey returns false when a listener prevented the default. Nothing has focus yet, so
    // the key goes to the stage alone and b logs nothing.
    EXPECT_FALSE(t.stage->dispatchKey(KeyboardEvent::KEY_DOWN, Keyboard::BACK));
    EXPECT_TRUE(t.stage->dispatchKey(KeyboardEvent::KEY_DOWN, Keyboard::ENTER));
    // From here keys are dispatched at c and bubble, so b sees the key before the stage does.
    t.stage->setFocus(t.c.get());
    EXPECT_FALSE(t.stage->dispatchKey(KeyboardEvent::KEY_DOWN, Keyboard::BACK));
    EXPECT_EQ(log, (std::vector<std::string>{"stage:16777238", "stage:13", "b", "stage:16777238"}));
}

TEST(EventFlowKeys, FocusChangesSendOutThenInAndFocusLeavesWithItsNode) {
    Tree t;
    std::vector<std::string> log;
    for (auto* n : {t.b.get(), t.c.get()}) {
        for (const char* type : {FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT}) {
            n->addEventListener(type, [&log, n, type](Event& e) {
                // Compares with currentTarget, not target, so an event that bubbles up from a
                // child passes as well. That is where the fourth entry, "b:focusIn", comes from:
                // it is c's event arriving at b.
                if (e.currentTarget() == n) log.push_back(n->name() + ":" + type);
            });
        }
    }
    t.stage->setFocus(t.b.get());
    t.stage->setFocus(t.c.get());  // c's focusIn also bubbles through b (b logs only its own)
    EXPECT_EQ(log, (std::vector<std::string>{"b:focusIn", "b:focusOut", "c:focusIn", "b:focusIn"}));
    EXPECT_EQ(t.stage->focus(), t.c.get());
    // c holds the focus and is still a child of b, but it leaves the stage along with b, and that
    // is enough to clear the focus.
    t.a->removeChild(t.b.get());
    EXPECT_EQ(t.stage->focus(), nullptr);
}

}  // namespace
