/*
 * Checks how a view takes over an editor layout: bindView moves the layout's children and
 * transform to the view and fills the declared fields that match a child by name and type. The
 * sample views declare their fields in tables that extend the base's table, so one call covers
 * inherited, nested and button fields. Tests build small layouts by hand, bind them and compare
 * fields, child order and parents. Where arrival or removal matters, the view is also put on a
 * stage. No application runs; button states change through direct calls and dispatched events.
 */
#include <gtest/gtest.h>

#include "org/core/ButtonMovieClip.hpp"
#include "org/core/PopUpBase.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

using namespace velmora;

namespace {

// The binding matches children by this name, and the position lets a test see whether it was kept
// or handed over.
std::shared_ptr<rt::MovieClip> clip(const std::string& name, double x = 0, double y = 0) {
    auto c = std::make_shared<rt::MovieClip>();
    c->setName(name);
    c->setX(x);
    c->setY(y);
    return c;
}

class Stage_PN : public PopUpBase {
public:
    std::shared_ptr<rt::MovieClip> land_DB;
    const ViewFieldTable& fieldTable() const override {
        // Built on the first call and kept for the life of the program, so the returned reference
        // stays valid. Starting from the base's table keeps the base's fields bound.
        static const ViewFieldTable table =
            ViewFieldTable::extend(PopUpBase::fieldTable()).field("land_DB", &Stage_PN::land_DB);
        return table;
    }
};

class Sample_POP : public PopUpBase {
public:
    std::shared_ptr<rt::TextField> Txt_Name_EB;
    std::shared_ptr<rt::MovieClip> confirm_DB;
    // This field and the next are in the table, but no layout here has a child of either name, so
    // binding leaves them null.
    std::shared_ptr<rt::MovieClip> absent_DB;
    std::shared_ptr<rt::MovieClip> notBound;
    // Made up front: the binding keeps this object and fills it from the clip of the same name,
    // instead of storing the clip.
    std::shared_ptr<Stage_PN> stage_PN = std::make_shared<Stage_PN>();
    // Counts the runs of init(), so tests can tell how often the arrival work was done.
    int inits = 0;
    const ViewFieldTable& fieldTable() const override {
        static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                                .field("Txt_Name_EB", &Sample_POP::Txt_Name_EB)
                                                .field("confirm_DB", &Sample_POP::confirm_DB)
                                                .field("absent_DB", &Sample_POP::absent_DB)
                                                .field("notBound", &Sample_POP::notBound)
                                                .field("stage_PN", &Sample_POP::stage_PN);
        return table;
    }

protected:
    void init() override { ++inits; }
};

// A subclass's table carries the inherited fields.
class Derived_POP : public Sample_POP {
public:
    std::shared_ptr<rt::MovieClip> extra_DB;
    const ViewFieldTable& fieldTable() const override {
        // Extends Sample_POP's table, not PopUpBase's; otherwise confirm_DB would stay null in
        // this class.
        static const ViewFieldTable table =
            ViewFieldTable::extend(Sample_POP::fieldTable()).field("extra_DB", &Derived_POP::extra_DB);
        return table;
    }
};

// The field is a ButtonMovieClip while the layout holds a plain MovieClip. Binding wraps the clip
// here, where other type mismatches leave the field null.
class ButtonView : public PopUpBase {
public:
    std::shared_ptr<ButtonMovieClip> btn_ok_DB;
    const ViewFieldTable& fieldTable() const override {
        static const ViewFieldTable table =
            ViewFieldTable::extend(PopUpBase::fieldTable()).field("btn_ok_DB", &ButtonView::btn_ok_DB);
        return table;
    }
};

// Children are the text field at 0, decor at 1 and confirm_DB at 2; decor has no field in any
// view. The offsets and the scale differ from the defaults, so a test can see them arrive on the
// view.
std::shared_ptr<rt::MovieClip> threeChildLayout() {
    auto layout = clip("Sample_POP_view", 5, 7);
    layout->setScaleX(2);
    auto text = std::make_shared<rt::TextField>();
    text->setName("Txt_Name_EB");
    layout->addChild(text);
    layout->addChild(clip("decor"));
    layout->addChild(clip("confirm_DB", 30, 40));
    return layout;
}

}  // namespace

TEST(ViewBinding, TwoBoundOneUnboundChildKeepLayoutOrder) {
    auto view = std::make_shared<Sample_POP>();
    auto layout = threeChildLayout();
    // Noted before binding, because bindView empties the layout.
    auto text = layout->getChildAt(0);
    auto decor = layout->getChildAt(1);
    auto confirm = layout->getChildAt(2);
    view->bindView(layout);

    EXPECT_EQ(view->Txt_Name_EB.get(), text.get());
    EXPECT_EQ(view->confirm_DB.get(), confirm.get());
    EXPECT_EQ(view->absent_DB, nullptr);
    EXPECT_EQ(view->notBound, nullptr);
    // decor is moved along although no field wants it, so the drawing order stays that of the
    // layout.
    ASSERT_EQ(view->numChildren(), 3);
    EXPECT_EQ(view->getChildAt(0), text);
    EXPECT_EQ(view->getChildAt(1), decor);
    EXPECT_EQ(view->getChildAt(2), confirm);
    EXPECT_EQ(layout->numChildren(), 0);
    // The layout's own transform goes to the view, and child coordinates stay relative to it:
    // confirm_DB keeps x = 30 and is not turned into 5 + 2 * 30 = 65.
    EXPECT_DOUBLE_EQ(view->x(), 5);
    EXPECT_DOUBLE_EQ(view->y(), 7);
    EXPECT_DOUBLE_EQ(view->scaleX(), 2);
    EXPECT_DOUBLE_EQ(confirm->x(), 30);  // pieces stay where the editor put them
}

TEST(ViewBinding, WrongTypeOrMissingChildLeavesFieldEmptyAndRebindDropsOld) {
    auto view = std::make_shared<Sample_POP>();
    view->bindView(threeChildLayout());
    ASSERT_NE(view->confirm_DB, nullptr);

    auto second = clip("Sample_POP_view");
    second->addChild(clip("Txt_Name_EB"));  // a clip where a text field is declared
    // A type mismatch is no error: the clip still becomes a child and only the field stays null.
    // confirm_DB was set by the first binding and is cleared, since this layout has no such child.
    view->bindView(second);
    EXPECT_EQ(view->Txt_Name_EB, nullptr);
    EXPECT_EQ(view->confirm_DB, nullptr);
    ASSERT_EQ(view->numChildren(), 1);  // everything of the first binding is gone
    EXPECT_EQ(view->getChildAt(0)->name(), "Txt_Name_EB");
}

TEST(ViewBinding, InheritedFieldsAreBound) {
    auto view = std::make_shared<Derived_POP>();
    auto layout = threeChildLayout();
    layout->addChild(clip("extra_DB"));
    view->bindView(layout);
    EXPECT_NE(view->confirm_DB, nullptr);
    EXPECT_NE(view->extra_DB, nullptr);
    // The names come from the table, not from what was bound, so absent_DB is listed although it
    // is null. Inherited names come first, and the $ leaves out Txt_Name_EB and stage_PN.
    auto names = AbcView::getPropertyName(*view, std::regex("_DB$"));
    EXPECT_EQ(names, (std::vector<std::string>{"confirm_DB", "absent_DB", "extra_DB"}));
}

TEST(ViewBinding, NestedViewOnTopAtTheChildsPosition) {
    auto view = std::make_shared<Sample_POP>();
    auto layout = threeChildLayout();
    auto editorStage = clip("stage_PN", 12, 34);
    auto land = clip("land_DB", 3, 4);
    editorStage->addChild(land);
    // The clip goes in at the bottom, yet its nested view ends up on top: four layout children
    // plus the nested view make five, with the view at index 4.
    layout->addChildAt(editorStage, 0);
    auto nested = view->stage_PN;
    view->bindView(layout);

    EXPECT_EQ(view->stage_PN, nested);
    // What the editor's clip contained moves into the nested view, which also takes over the
    // clip's position.
    EXPECT_EQ(nested->land_DB, land);
    EXPECT_EQ(land->parent(), nested.get());
    EXPECT_DOUBLE_EQ(nested->x(), 12);
    EXPECT_DOUBLE_EQ(nested->y(), 34);
    ASSERT_EQ(view->numChildren(), 5);
    EXPECT_EQ(view->getChildAt(4).get(), nested.get());  // topmost
    EXPECT_EQ(view->getChildAt(0), editorStage);         // the emptied editor clip stays in place
    EXPECT_EQ(editorStage->numChildren(), 0);
}

TEST(ViewBinding, InitOncePerArrivalAndClipsStoppedOnRemoval) {
    rt::Stage stage;
    auto view = std::make_shared<Sample_POP>();
    auto layout = threeChildLayout();
    auto running = clip("anim");
    // More than one frame gives the clips something to play. inner sits a level deeper, so
    // stopping has to reach nested clips too.
    running->setTotalFrames(10);
    auto inner = clip("inner");
    inner->setTotalFrames(4);
    running->addChild(inner);
    layout->addChild(running);
    view->bindView(layout);
    ASSERT_TRUE(running->isPlaying());
    ASSERT_TRUE(inner->isPlaying());

    for (int i = 1; i <= 3; ++i) {
        stage.addChild(view);
        // The first arrival gives 1, so bindView has not run init() itself. Every later arrival
        // runs it again on the same object, so an init() must bear repetition.
        EXPECT_EQ(view->inits, i);
        stage.removeChild(view.get());
    }
    EXPECT_FALSE(running->isPlaying());
    EXPECT_FALSE(inner->isPlaying());
    EXPECT_FALSE(view->mouseEnabled());
    EXPECT_TRUE(view->mouseChildren());
}

TEST(ViewBinding, BackdropUnderTheViewAndRemovedWithIt) {
    rt::Stage stage;
    auto layer = std::make_shared<rt::Sprite>();
    stage.addChild(layer);
    auto view = std::make_shared<Sample_POP>();
    layer->addChild(view);
    layer->addChild(clip("other"));
    // The backdrop becomes a sibling of the view, so the view must already be in a layer. The
    // layer goes from view, other to other, backdrop, view: the view is raised to the top with the
    // backdrop right below it.
    view->createBg();
    ASSERT_NE(view->back, nullptr);
    ASSERT_EQ(layer->numChildren(), 3);
    EXPECT_EQ(layer->getChildAt(1), view->back);
    EXPECT_EQ(layer->getChildAt(2), view);
    layer->removeChild(view.get());
    // The field still holds the backdrop after removal; only its place in the layer is gone.
    EXPECT_EQ(view->back->parent(), nullptr);
}

TEST(ViewBinding, ReplaceViewTakesPlaceTransformAndField) {
    auto view = std::make_shared<Sample_POP>();
    view->bindView(threeChildLayout());
    auto old = view->confirm_DB;
    auto fresh = clip("confirm_DB");
    fresh->setScaleY(3);
    // The new clip takes the old one's index, field and transform, so its own scaleY of 3 gives
    // way to 1 and its x goes from 0 to 30.
    view->replaceView(old, fresh);
    EXPECT_EQ(view->confirm_DB, fresh);
    EXPECT_EQ(view->getChildAt(2), fresh);
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_DOUBLE_EQ(fresh->x(), 30);
    EXPECT_DOUBLE_EQ(fresh->scaleY(), 1);
    // The view was never on a stage, so this single run comes from replaceView.
    EXPECT_EQ(view->inits, 1);  // the arrival work ran once, without an event
}

TEST(ButtonMovieClipStates, BindingWrapsAndStatesFollowThePointer) {
    rt::Stage stage;
    auto view = std::make_shared<ButtonView>();
    auto layout = clip("ButtonView_view");
    auto button = clip("btn_ok_DB", 50, 60);
    button->setTotalFrames(5);
    const char* labels[] = {"up", "over", "down", "disabled", "selected"};
    // Frames count from 1, so "up" is on frame 1 and "selected" on frame 5.
    for (int i = 0; i < 5; ++i) button->addLabel(labels[i], i + 1);
    layout->addChild(button);
    view->bindView(layout);

    auto wrapper = view->btn_ok_DB;
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->button(), button);
    EXPECT_DOUBLE_EQ(wrapper->x(), 50);
    EXPECT_EQ(wrapper->name(), "btn_ok_DB");
    EXPECT_EQ(view->getChildAt(0), wrapper);
    stage.addChild(view);
    EXPECT_EQ(button->parent(), wrapper.get());
    // The wrapper now carries the position; a clip still at 50 inside it would be drawn at 100.
    EXPECT_DOUBLE_EQ(button->x(), 0);

    rt::MouseEvent over(rt::MouseEvent::MOUSE_OVER), down(rt::MouseEvent::MOUSE_DOWN), up(rt::MouseEvent::MOUSE_UP),
        out(rt::MouseEvent::MOUSE_OUT);
    button->dispatchEvent(over);
    EXPECT_EQ(button->currentFrameLabel(), "over");
    button->dispatchEvent(down);
    EXPECT_EQ(wrapper->state(), ButtonMovieClip::State_Down);
    EXPECT_EQ(button->currentFrameLabel(), "down");
    // Releasing leaves the pointer over the button, so the state returns to "over"; it takes
    // MOUSE_OUT to get back to "up".
    button->dispatchEvent(up);
    EXPECT_EQ(button->currentFrameLabel(), "over");
    button->dispatchEvent(out);
    EXPECT_EQ(button->currentFrameLabel(), "up");

    wrapper->setEnabled(false);
    EXPECT_EQ(button->currentFrameLabel(), "disabled");
    EXPECT_FALSE(wrapper->mouseEnabled());
    // The same event object is sent a second time, so marks left by its earlier dispatch are
    // cleared first.
    down.resetPropagation();
    button->dispatchEvent(down);
    EXPECT_EQ(wrapper->state(), ButtonMovieClip::State_Disable);
    // Clearing the selection also lifts the disabled state, so the press below works again.
    wrapper->setSelected(false);
    EXPECT_EQ(button->currentFrameLabel(), "up");
    EXPECT_TRUE(wrapper->enabled());
    down.resetPropagation();
    button->dispatchEvent(down);
    EXPECT_EQ(wrapper->state(), ButtonMovieClip::State_Down);
}
