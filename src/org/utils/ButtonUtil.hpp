#pragma once
#include <functional>
#include <memory>

#include "rt/display/DisplayObject.hpp"
#include "rt/events/Event.hpp"

namespace velmora {

class ButtonUtil {
public:
    ButtonUtil() = delete;

    static constexpr double PRESS_SCALE = 1.1;

    // Makes an editor-made clip a button: the whole clip is one tap target; a press shows the
    // pressed look (frame 2 of its first child clip, or of the clip itself, grown by 1.1 about its
    // centre) and a click restores it, plays "se_button" and calls the handler. With
    // isClickState false the look never changes and no sound plays. Press, pointer-out and click
    // stop at the button. The subscriptions end when the button leaves the stage, so a screen
    // wires its buttons again each time it opens; wiring twice while on the stage runs the handler
    // twice per click. A null button is ignored.
    static void createButton(const std::shared_ptr<rt::DisplayObject>& btn,
                             std::function<void(rt::Event&)> clickHandler = {}, bool isClickState = true,
                             bool useCapture = false, int priority = 0);
    // The same with a handler that does not need the event.
    static void createButton(const std::shared_ptr<rt::DisplayObject>& btn, std::function<void()> clickHandler,
                             bool isClickState = true, bool useCapture = false, int priority = 0);
};

}  // namespace velmora
