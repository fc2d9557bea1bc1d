/*
 * Turns a display object into a button by hanging listeners on it that share one ButtonState.
 * Pressing enlarges a target clip, pointer-out or click puts it back, and click then calls the
 * handler. The clip is chosen once, at wiring, and its size is measured at that moment. The
 * overload without an event wraps its handler and goes through the same path.
 */
#include "org/utils/ButtonUtil.hpp"

#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/MouseEvent.hpp"

namespace velmora {

namespace {

// What one wiring of a button keeps beside its handlers.
struct ButtonState {
    // Weak because the button's listeners own this state: the target may be the button itself or
    // its child, and a strong pointer would keep it alive in a cycle.
    std::weak_ptr<rt::MovieClip> target;  // the clip that shows the pressed look
    double w = 0, h = 0;                  // the target's size when the button was made
    bool isClickState = true;
    bool pressed = false;
    std::vector<rt::ListenerId> ids;

    void press() {
        auto t = target.lock();
        if (!t || pressed) return;
        pressed = true;
        t->gotoAndStop(2);
        t->setScaleX(ButtonUtil::PRESS_SCALE);
        t->setScaleY(ButtonUtil::PRESS_SCALE);
        // Growing by 1.1 adds a tenth of the size, so half of that is taken off the position. A
        // target 200 wide becomes 220 and moves 10 left, which keeps the centre in place when the
        // origin is the top left corner.
        t->setX(t->x() - w * 0.05);
        t->setY(t->y() - h * 0.05);
    }
    void release() {
        auto t = target.lock();
        // The pressed flag pairs each shift with exactly one shift back. Pointer-out and click may
        // both call this, and without the flag the second call would move the clip by another 5%.
        if (!t || !pressed) return;
        pressed = false;
        t->gotoAndStop(1);
        t->setScaleX(1);
        t->setScaleY(1);
        t->setX(t->x() + w * 0.05);
        t->setY(t->y() + h * 0.05);
    }
};

std::shared_ptr<rt::MovieClip> pressTarget(rt::DisplayObject& btn) {
    // A button with children uses the first child only. If that child is not a MovieClip the
    // result is null, with no fallback to the button, and the button then works without a pressed
    // look.
    if (auto* c = btn.asContainer(); c && c->numChildren() > 0)
        return std::dynamic_pointer_cast<rt::MovieClip>(c->getChildAt(0));
    return std::dynamic_pointer_cast<rt::MovieClip>(btn.self());
}

}  // namespace

void ButtonUtil::createButton(const std::shared_ptr<rt::DisplayObject>& btn,
                              std::function<void(rt::Event&)> clickHandler, bool isClickState, bool useCapture,
                              int priority) {
    if (!btn) return;
    auto state = std::make_shared<ButtonState>();
    state->isClickState = isClickState;
    rt::DisplayObject* button = btn.get();  // the listeners live on the button itself
    auto target = pressTarget(*btn);
    if (target) {
        state->target = target;
        target->stop();
        if (isClickState) {
            state->ids.push_back(button->addEventListener(
                rt::MouseEvent::MOUSE_DOWN,
                [state](rt::Event& e) {
                    e.stopPropagation();
                    state->press();
                },
                useCapture, priority));
            state->ids.push_back(button->addEventListener(
                rt::MouseEvent::MOUSE_OUT,
                [state](rt::Event& e) {
                    e.stopPropagation();
                    state->release();
                },
                useCapture, priority));
        }
        state->w = target->width();
        state->h = target->height();
    }
    button->setMouseEnabled(true);
    if (auto* c = button->asContainer()) c->setMouseChildren(false);
    const bool hasTarget = target != nullptr;
    state->ids.push_back(button->addEventListener(
        rt::MouseEvent::CLICK,
        [state, hasTarget, handler = std::move(clickHandler)](rt::Event& e) {
            e.stopPropagation();
            // The sound needs a press that is still held. After a pointer-out has released the
            // look, a click still reaches the handler but plays nothing.
            if (hasTarget && state->isClickState && state->pressed) {
                state->release();
                SoundManager::instance().playSFX(SoundType::se_button);
            }
            if (handler) handler(e);
        },
        useCapture, priority));
    state->ids.push_back(button->addEventListener(rt::Event::REMOVED_FROM_STAGE, [state, button](rt::Event& e) {
        // Removal events that carry another target, such as a descendant, must not unwire the
        // button.
        if (e.target() != button) return;
        for (auto id : state->ids) button->removeEventListener(id);
        state->ids.clear();
    }));
}

void ButtonUtil::createButton(const std::shared_ptr<rt::DisplayObject>& btn, std::function<void()> clickHandler,
                              bool isClickState, bool useCapture, int priority) {
    std::function<void(rt::Event&)> handler;
    // An empty handler stays empty so that the check in the click listener skips it; wrapping it
    // would make the click call an empty std::function, which throws.
    if (clickHandler) handler = [fn = std::move(clickHandler)](rt::Event&) { fn(); };
    createButton(btn, std::move(handler), isClickState, useCapture, priority);
}

}  // namespace velmora
