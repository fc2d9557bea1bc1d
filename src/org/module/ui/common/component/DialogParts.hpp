#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "org/module/ui/common/component/DialogRecord.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Point.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// What the shared dialogs have in common: their layouts, the top layer, captions, the back-key
// slot and the opening motion.
class DialogParts {
public:
    DialogParts() = delete;

    // A new copy of the layout (an empty clip, logged, when the library lacks it).
    static std::shared_ptr<rt::MovieClip> layout(std::string_view name);
    // The stage's top layer, or null before the stage layers exist.
    static rt::Sprite* tipLayer();
    static rt::Sprite* layer(const std::string& name);
    // The caption field "_txt" of a button clip.
    static rt::TextField* caption(const rt::DisplayObject* button);
    static void setCaption(const rt::DisplayObject* button, const std::string& text);
    // The named text field among a container's children (null when missing).
    static std::shared_ptr<rt::TextField> textChild(const rt::DisplayObjectContainer& parent, std::string_view name);
    static std::shared_ptr<rt::MovieClip> clipChild(const rt::DisplayObjectContainer& parent, std::string_view name);

    // The back key's action slot.
    static void setBackAction(std::function<void()> action);
    static void clearBackAction();

    // The 0.2 s opening: from x 320 and the resting y plus half the full height at scale 0 to the
    // resting place at full size, taps on the children off until it ends. With replace, a motion
    // still running on the box is dropped first.
    static void openMotion(const std::shared_ptr<rt::DisplayObjectContainer>& box, const rt::Point& rest,
                           double fullHeight, bool replace);
};

}  // namespace velmora
