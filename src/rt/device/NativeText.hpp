#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rt/device/SoftKeyboardEvent.hpp"
#include "rt/display/Rect.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {

class Stage;
class TextField;

// A native single-line text input with its own keyboard, laid over the stage at a viewport
// rectangle (stage coordinates). Its text is drawn by an input TextField kept on top of the
// stage's children (raised once per frame) while the input is on a stage.
//
// Focus (assignFocus(), or a pointer press on the text) makes an input active(), gives its field
// the stage focus and opens its keyboard (SDL text input is started when a window exists). Text
// and keys reach it either through insertText()/handleKey() or as input to the focused field
// (what the app shell and the automation driver do); either way changes are reported here. Enter
// closes the keyboard, and so does the focus moving elsewhere on the stage.
//
// Events on this object: Event::CHANGE after typed text changed the text (setText from code
// dispatches nothing); SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE / _DEACTIVATE when the keyboard
// opens / closes; KeyboardEvent::KEY_DOWN (cancelable) for every key handed to handleKey(),
// except the back key while the keyboard is open, which only closes the keyboard.
class NativeText : public EventDispatcher {
public:
    NativeText();
    ~NativeText() override;

    // Native inputs can always be made here.
    static bool isSupported() { return true; }
    // The input that has focus, or null.
    static NativeText* active();

    // Puts the input on a stage (null takes it off). Taking it off closes its keyboard and ends
    // its focus.
    void setStage(Stage* stage);
    Stage* stage() const;

    Rect viewPort() const { return m_viewPort; }
    void setViewPort(const Rect& r);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    // 0xRRGGBB.
    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t rgb);
    // Most characters typing may leave in the input; 0 = no limit. Text set by code is not cut.
    int maxChars() const;
    void setMaxChars(int n);

    std::string text() const;
    void setText(std::string_view text);
    // Caret/selection in character indices (anchor == active puts the caret there).
    void selectRange(int anchorIndex, int activeIndex);
    int selectionAnchorIndex() const;
    int selectionActiveIndex() const;

    // Takes focus and opens the keyboard.
    void assignFocus();
    bool keyboardOpen() const { return m_keyboardOpen; }
    // Closes the keyboard (focus stays, so later keys still come here).
    void closeKeyboard();

    // Text typed by the player (UTF-8); opens the keyboard first when it was closed.
    void insertText(std::string_view utf8);
    // A key press (rt::Keyboard codes). Editing keys edit; Enter closes the keyboard; the back
    // key (or Escape) closes an open keyboard. Returns true when the key was used or a listener
    // prevented its default.
    bool handleKey(std::uint32_t keyCode);

    // Takes the input off its stage and drops focus; later calls still work on the text.
    void dispose();

    // The field that draws the text (for tests and the automation driver).
    TextField& field() { return *m_field; }

private:
    void applyLook();
    void loseFocus();
    void raise();

    std::shared_ptr<TextField> m_field;
    Stage* m_stage = nullptr;
    std::weak_ptr<bool> m_stageAlive;
    Rect m_viewPort{0, 0, 100, 40};
    double m_fontSize = 24;
    std::uint32_t m_color = 0x000000;
    bool m_keyboardOpen = false;
    bool m_textInputStarted = false;
    std::uint64_t m_raiseHook = 0;
};

}  // namespace velmora::rt
