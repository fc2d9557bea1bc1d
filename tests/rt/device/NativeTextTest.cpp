/*
 * Tests NativeText, a text input that shows itself as a TextField on the Stage while it has one.
 * Input reaches it either by calls on NativeText, by pointer presses, or through the field that
 * holds the stage focus, and each path must lead to the same text, change events and soft keyboard
 * state. One input at a time is active for the whole program, so taking focus closes the keyboard
 * of the previous one. The stage is handed over as a plain pointer, and the last test covers a
 * stage that is destroyed first.
 */
#include <gtest/gtest.h>

#include "rt/base/FrameLoop.hpp"
#include "rt/device/NativeText.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

using namespace velmora::rt;

namespace {

// Records change and keyboard events by type in the order they arrive, and key codes separately.
struct Log {
    std::vector<std::string> events;
    std::vector<std::uint32_t> keys;
    // The listeners hold the address of this Log, so it must not be moved or destroyed while
    // events can still come. The type pointer is copied into the lambda because the loop variable
    // ends with its iteration.
    void attach(NativeText& t) {
        for (const char* type : {Event::CHANGE, SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE,
                                 SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE})
            t.addEventListener(type, [this, type](Event&) { events.emplace_back(type); });
        t.addEventListener(KeyboardEvent::KEY_DOWN, [this](Event& e) {
            keys.push_back(static_cast<KeyboardEvent&>(e).keyCode());
        });
    }
    int count(const std::string& t) const { return static_cast<int>(std::count(events.begin(), events.end(), t)); }
};

class NativeTextTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
};

TEST_F(NativeTextTest, FieldSitsAtTheViewportWithTheLookAndLeavesWithTheInput) {
    // The look is set before there is a stage, so the values must be kept and show on the field
    // once it is added.
    NativeText input;
    input.setViewPort({120, 300, 400, 50});
    input.setFontSize(30);
    input.setColor(0x336699);
    input.setMaxChars(9);
    input.setStage(stage.get());
    EXPECT_EQ(input.stage(), stage.get());
    ASSERT_EQ(stage->numChildren(), 1);
    auto* field = dynamic_cast<TextField*>(stage->getChildAt(0).get());
    // The child on the stage must be the very object that field() returns, not a copy of it.
    ASSERT_EQ(field, &input.field());
    EXPECT_DOUBLE_EQ(field->x(), 120);
    EXPECT_DOUBLE_EQ(field->y(), 300);
    EXPECT_DOUBLE_EQ(field->width(), 400);
    EXPECT_DOUBLE_EQ(field->height(), 50);
    EXPECT_EQ(field->defaultTextFormat().size, 30.0);
    EXPECT_EQ(field->defaultTextFormat().color, 0x336699u);
    EXPECT_EQ(field->maxChars(), 9);
    EXPECT_TRUE(field->isInput());

    // A null stage takes the field off the display list, while the input itself remains usable.
    input.setStage(nullptr);
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_EQ(input.stage(), nullptr);
}

TEST_F(NativeTextTest, TypingRespectsMaxCharsAndReportsChanges) {
    NativeText input;
    Log log;
    log.attach(input);
    input.setMaxChars(4);
    input.setStage(stage.get());
    input.assignFocus();
    EXPECT_EQ(NativeText::active(), &input);
    EXPECT_TRUE(input.keyboardOpen());

    // The limit counts characters, not bytes: these two take six bytes in UTF-8 but use two of the
    // four places.
    input.insertText("日本");
    input.insertText("abc");  // only two more fit
    EXPECT_EQ(input.text(), "日本ab");
    // The text is full, so nothing is inserted and no change is reported; the count stays at 2.
    input.insertText("z");
    EXPECT_EQ(input.text(), "日本ab");
    EXPECT_EQ(log.count(Event::CHANGE), 2);

    EXPECT_TRUE(input.handleKey(Keyboard::BACKSPACE));
    EXPECT_EQ(input.text(), "日本a");
    EXPECT_EQ(log.count(Event::CHANGE), 3);

    // Text set by code is not an edit.
    input.setText("hello world");
    EXPECT_EQ(input.text(), "hello world");
    EXPECT_EQ(log.count(Event::CHANGE), 3);
    EXPECT_EQ(log.count(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE), 1);
}

// The listener edits the text from inside the change event. This works because setText reports no
// change itself, so the listener is not entered again. Typing "ab c!" leaves "abc" with the caret
// at 3, and "d" then lands at the end.
TEST_F(NativeTextTest, FilterInChangeListenerRewritesTheText) {
    NativeText input;
    input.setMaxChars(9);
    input.setStage(stage.get());
    std::string last;
    input.addEventListener(Event::CHANGE, [&](Event&) {
        if (input.text() == last) return;
        std::string kept;
        for (char c : input.text())
            if (std::isalnum(static_cast<unsigned char>(c))) kept.push_back(c);
        last = kept;
        input.setText(kept);
        const int end = static_cast<int>(kept.size());
        // Puts the caret after the filtered text, so that the next typed character is appended.
        // The byte count serves as a character index because the kept characters here are ASCII.
        input.selectRange(end, end);
    });
    input.assignFocus();
    input.insertText("ab c!");
    input.insertText("d");
    EXPECT_EQ(input.text(), "abcd");
    EXPECT_EQ(input.selectionAnchorIndex(), 4);
    EXPECT_EQ(input.selectionActiveIndex(), 4);
}

TEST_F(NativeTextTest, BackKeyFirstClosesTheKeyboardThenIsForwarded) {
    NativeText input;
    Log log;
    log.attach(input);
    input.setStage(stage.get());
    input.assignFocus();
    // While the keyboard is open, the key is used up by closing it, so listeners do not see it.
    EXPECT_TRUE(input.handleKey(Keyboard::BACK));
    EXPECT_FALSE(input.keyboardOpen());
    EXPECT_EQ(log.count(SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE), 1);
    EXPECT_TRUE(log.keys.empty());
    EXPECT_EQ(NativeText::active(), &input) << "focus stays after the keyboard closes";

    input.handleKey(Keyboard::BACK);
    EXPECT_EQ(log.keys, std::vector<std::uint32_t>{Keyboard::BACK});

    // A listener may take the key.
    input.addEventListener(KeyboardEvent::KEY_DOWN, [](Event& e) { e.preventDefault(); });
    // With the default prevented, handleKey returns true, which tells the caller that the key has
    // been dealt with.
    EXPECT_TRUE(input.handleKey(Keyboard::BACK));

    // Typing opens the keyboard again; Enter closes it.
    input.insertText("x");
    EXPECT_TRUE(input.keyboardOpen());
    EXPECT_EQ(log.count(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE), 2);
    input.closeKeyboard();
    // A second close has no effect and sends no event: the count of 2 is one from the back key and
    // one from this pair.
    input.closeKeyboard();
    EXPECT_EQ(log.count(SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE), 2);
}

TEST_F(NativeTextTest, FocusMovesBetweenInputsAndEndsWithTheInput) {
    auto a = std::make_unique<NativeText>();
    NativeText b;
    Log la;
    la.attach(*a);
    a->setStage(stage.get());
    b.setStage(stage.get());
    a->assignFocus();
    // Moving the focus must close the first keyboard with its event, or two inputs would both
    // believe they have it open.
    b.assignFocus();
    EXPECT_EQ(NativeText::active(), &b);
    EXPECT_FALSE(a->keyboardOpen());
    EXPECT_EQ(la.count(SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE), 1);

    a->assignFocus();
    // Destroying the active input has to clear the shared pointer and remove its field, which
    // leaves the field of b as the one child.
    a.reset();
    EXPECT_EQ(NativeText::active(), nullptr);
    EXPECT_EQ(stage->numChildren(), 1);

    b.assignFocus();
    // Disposing gives up focus, keyboard and field just as destruction does, although the object
    // still exists.
    b.dispose();
    EXPECT_EQ(NativeText::active(), nullptr);
    EXPECT_FALSE(b.keyboardOpen());
    EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(NativeTextTest, PressOnTheTextTakesFocus) {
    NativeText input;
    input.setViewPort({100, 100, 300, 60});
    input.setStage(stage.get());
    EXPECT_EQ(NativeText::active(), nullptr);
    // The point (150, 120) lies inside the viewport, which spans 100 to 400 across and 100 to 160
    // down.
    stage->dispatchPointer(MouseEvent::MOUSE_DOWN, 150, 120);
    stage->dispatchPointer(MouseEvent::MOUSE_UP, 150, 120);
    EXPECT_EQ(NativeText::active(), &input);
    EXPECT_TRUE(input.keyboardOpen());
}

TEST_F(NativeTextTest, TypingThroughTheStageFocusIsReportedToo) {
    NativeText input;
    Log log;
    log.attach(input);
    input.setMaxChars(5);
    input.setStage(stage.get());
    input.assignFocus();
    ASSERT_EQ(stage->focus(), &input.field());

    // What the window shell does with SDL text and key events.
    auto* focused = dynamic_cast<TextField*>(stage->focus());
    ASSERT_NE(focused, nullptr);
    // Text goes straight into the field, bypassing NativeText::insertText. The limit of 5 must
    // still cut it, and the whole insertion must be reported as one change.
    focused->insertText("abcdefg");
    EXPECT_EQ(input.text(), "abcde");
    EXPECT_EQ(log.count(Event::CHANGE), 1);
    // Enter arrives through the stage's key dispatch to the focused field, and the input must
    // close its keyboard in response.
    stage->dispatchKey(KeyboardEvent::KEY_DOWN, Keyboard::ENTER);
    EXPECT_FALSE(input.keyboardOpen());
    EXPECT_EQ(log.count(SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE), 1);

    // Typing again reopens it; focus moving away closes it.
    focused->handleKey(Keyboard::BACKSPACE);
    EXPECT_EQ(input.text(), "abcd");
    EXPECT_TRUE(input.keyboardOpen());
    auto other = std::make_shared<Sprite>();
    stage->addChild(other);
    // The input is not told directly; it has to notice that the stage focus left its field.
    stage->setFocus(other.get());
    EXPECT_FALSE(input.keyboardOpen());
    EXPECT_EQ(log.count(SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE), 2);
}

TEST_F(NativeTextTest, FieldStaysAboveChildrenAddedLater) {
    NativeText input;
    input.setStage(stage.get());
    auto later = std::make_shared<Sprite>();
    stage->addChild(later);
    EXPECT_EQ(stage->getChildAt(1).get(), later.get());
    // The field is not raised at once when a child is added. Running a frame restores its place on
    // top.
    FrameLoop::instance().runFrame();
    ASSERT_EQ(stage->numChildren(), 2);
    EXPECT_EQ(stage->getChildAt(1).get(), &input.field());
    input.setStage(nullptr);
    // Once the input has left the stage, a further frame must not put the field back; the later
    // sprite alone remains.
    FrameLoop::instance().runFrame();
    EXPECT_EQ(stage->numChildren(), 1);
}

TEST_F(NativeTextTest, StageGoneFirstIsNoticed) {
    NativeText input;
    input.setStage(stage.get());
    // Releases the one owning pointer, so the stage is destroyed while the input still refers to
    // it. The input must then report no stage instead of a dangling pointer, and setting text must
    // work without one.
    stage.reset();
    EXPECT_EQ(input.stage(), nullptr);
    input.setText("still works");
    EXPECT_EQ(input.text(), "still works");
}

}  // namespace
