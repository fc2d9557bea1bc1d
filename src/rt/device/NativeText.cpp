#include "rt/device/NativeText.hpp"

#include <SDL.h>

#include "rt/base/FrameLoop.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/FocusEvent.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace velmora::rt {

namespace {
NativeText* g_active = nullptr;
}

NativeText* NativeText::active() { return g_active; }

NativeText::NativeText() : m_field(std::make_shared<TextField>()) {
    m_field->setType(TextFieldType::INPUT);
    m_field->setMultiline(false);
    m_field->setWordWrap(false);
    m_field->setName("nativeText");
    std::weak_ptr<bool> alive = aliveToken();
    // Typed text may also reach the field straight through the stage focus; relay every change.
    m_field->addEventListener(Event::CHANGE, [this, alive](Event& e) {
        if (alive.expired()) return;
        e.stopPropagation();
        if (!m_keyboardOpen) assignFocus();  // typing reopens the keyboard
        if (alive.expired()) return;
        Event out(Event::CHANGE);
        dispatchEvent(out);
    });
    m_field->addEventListener(MouseEvent::MOUSE_DOWN, [this, alive](Event&) {
        if (!alive.expired()) assignFocus();
    });
    // Keys that reach the field through the stage focus: Enter closes the keyboard.
    m_field->addEventListener(KeyboardEvent::KEY_DOWN, [this, alive](Event& e) {
        if (alive.expired() || e.target() != m_field.get()) return;
        if (static_cast<KeyboardEvent&>(e).keyCode() == Keyboard::ENTER) closeKeyboard();
    });
    // Focus moving elsewhere on the stage closes the keyboard.
    m_field->addEventListener(FocusEvent::FOCUS_OUT, [this, alive](Event& e) {
        if (!alive.expired() && e.target() == m_field.get()) closeKeyboard();
    });
    applyLook();
}

NativeText::~NativeText() {
    if (m_raiseHook) FrameLoop::instance().removeHook(m_raiseHook);
    m_field->removeAllEventListeners();
    if (g_active == this) g_active = nullptr;
    if (m_textInputStarted && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    if (auto* p = m_field->parent()) p->removeChild(m_field.get());
}

Stage* NativeText::stage() const { return m_stage && !m_stageAlive.expired() ? m_stage : nullptr; }

void NativeText::setStage(Stage* s) {
    if (s == stage()) return;
    if (auto* p = m_field->parent()) p->removeChild(m_field.get());
    if (m_raiseHook) {
        FrameLoop::instance().removeHook(m_raiseHook);
        m_raiseHook = 0;
    }
    if (!s) {
        m_stage = nullptr;
        m_stageAlive.reset();
        loseFocus();
        return;
    }
    m_stage = s;
    m_stageAlive = s->aliveToken();
    s->addChild(m_field);
    applyLook();
    // A native input lies over the whole display list: keep the field on top of whatever is
    // added to the stage later (before the frame is drawn).
    std::weak_ptr<bool> alive = aliveToken();
    m_raiseHook = FrameLoop::instance().addHook(FrameLoop::Phase::Tweens, [this, alive] {
        if (!alive.expired()) raise();
    });
}

void NativeText::raise() {
    Stage* s = stage();
    if (!s || m_field->parent() != s) return;
    const int top = s->numChildren() - 1;
    if (s->getChildIndex(m_field.get()) != top) s->setChildIndex(m_field.get(), top);
}

void NativeText::setViewPort(const Rect& r) {
    m_viewPort = r;
    applyLook();
}

void NativeText::setFontSize(double size) {
    m_fontSize = size;
    applyLook();
}

void NativeText::setColor(std::uint32_t rgb) {
    m_color = rgb & 0xFFFFFF;
    applyLook();
}

int NativeText::maxChars() const { return m_field->maxChars(); }
void NativeText::setMaxChars(int n) { m_field->setMaxChars(n); }

void NativeText::applyLook() {
    m_field->setX(m_viewPort.x);
    m_field->setY(m_viewPort.y);
    m_field->setWidth(m_viewPort.width);
    m_field->setHeight(m_viewPort.height);
    TextFormat f = m_field->defaultTextFormat();
    f.size = m_fontSize;
    f.color = m_color;
    m_field->setDefaultTextFormat(f);
    TextFormat look;
    look.size = m_fontSize;
    look.color = m_color;
    if (m_field->length() > 0) m_field->setTextFormat(look);
}

std::string NativeText::text() const { return m_field->text(); }

void NativeText::setText(std::string_view t) {
    m_field->setText(t);
    applyLook();
}

void NativeText::selectRange(int anchorIndex, int activeIndex) { m_field->setSelection(anchorIndex, activeIndex); }
int NativeText::selectionAnchorIndex() const { return m_field->selectionBeginIndex(); }
int NativeText::selectionActiveIndex() const { return m_field->selectionEndIndex(); }

void NativeText::assignFocus() {
    if (g_active && g_active != this) g_active->loseFocus();
    g_active = this;
    // The stage focus lets the app shell and the automation driver type into the field.
    if (Stage* s = stage(); s && m_field->parent() == s && s->focus() != m_field.get()) {
        std::weak_ptr<bool> alive = aliveToken();
        s->setFocus(m_field.get());
        if (alive.expired()) return;
    }
    if (m_keyboardOpen) return;
    m_keyboardOpen = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Rect r{static_cast<int>(m_viewPort.x), static_cast<int>(m_viewPort.y),
                   static_cast<int>(m_viewPort.width), static_cast<int>(m_viewPort.height)};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
        m_textInputStarted = true;
    }
    SoftKeyboardEvent ev(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE);
    dispatchEvent(ev);
}

void NativeText::closeKeyboard() {
    if (!m_keyboardOpen) return;
    m_keyboardOpen = false;
    if (m_textInputStarted && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    m_textInputStarted = false;
    SoftKeyboardEvent ev(SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE);
    dispatchEvent(ev);
}

void NativeText::loseFocus() {
    if (g_active == this) g_active = nullptr;
    closeKeyboard();
}

void NativeText::insertText(std::string_view utf8) {
    std::weak_ptr<bool> alive = aliveToken();
    if (!m_keyboardOpen) assignFocus();
    if (alive.expired()) return;
    // CHANGE is relayed from the field's own event.
    m_field->insertText(utf8);
}

bool NativeText::handleKey(std::uint32_t keyCode) {
    const bool back = keyCode == Keyboard::BACK || keyCode == Keyboard::ESCAPE;
    if (back && m_keyboardOpen) {
        closeKeyboard();
        return true;
    }
    std::weak_ptr<bool> alive = aliveToken();
    KeyboardEvent ev(KeyboardEvent::KEY_DOWN, keyCode, 0, false, true);
    const bool proceed = dispatchEvent(ev);
    if (alive.expired()) return true;
    if (!proceed) return true;
    if (keyCode == Keyboard::ENTER) {
        closeKeyboard();
        return true;
    }
    if (!m_keyboardOpen) return false;
    return m_field->handleKey(static_cast<int>(keyCode));
}

void NativeText::dispose() { setStage(nullptr); }

}  // namespace velmora::rt
