#pragma once
#include <cstdint>
#include <memory>

#include "rt/display/Bitmap.hpp"
#include "rt/display/Point.hpp"
#include "rt/text/TextField.hpp"
#include "rt/tween/TweenSequence.hpp"

namespace velmora::rt {
class NativeText;
}

namespace velmora {

// The outline renderer of labels and a few text and blink routines.
class DisplayObjectUtil {
public:
    DisplayObjectUtil() = delete;

    // Renders the field with a 2 px outline of the glow colour into a picture 10 px wider and
    // higher (the text 5 px right of the field's position), thickened by a cross convolution
    // unless noThicken. The picture sits at the field's place; when the field has a parent the
    // field is hidden and the picture added to the parent on top.
    static std::shared_ptr<rt::Bitmap> getStrokeText(rt::TextField& field, std::uint32_t glowColor = 0,
                                                     bool noThicken = false);
    // Outlines a label that fits (widening it to its text + 5 px per character, centred in its
    // parent with center); a label that does not fit becomes a marquee scrolling its outline to
    // the end and back for as long as it stays on the stage. Leaving the stage stops the motion,
    // gives the field back its width and frees the outline.
    static void moveText(const std::shared_ptr<rt::TextField>& field, bool center = false);
    // A native text input over the field's rectangle on the main stage, in the field's size and
    // colour, holding at most `limit` characters; the field leaves its parent.
    static std::shared_ptr<rt::NativeText> getStageText(rt::TextField& field, int limit = 12);
    // Ends the object's motions at their end values, then blinks it without end: alpha to `alpha`
    // over 0.5 s and back to 1 over 0.5 s. Leaving the stage ends the blink at alpha 1.
    static std::shared_ptr<rt::TweenSequence> flashShow(const std::shared_ptr<rt::DisplayObject>& object,
                                                        double alpha = 0);
    // The same loop moving the object to p1 and then to p2.
    static std::shared_ptr<rt::TweenSequence> flashMove(const std::shared_ptr<rt::DisplayObject>& object,
                                                        const rt::Point& p1, const rt::Point& p2);
};

}  // namespace velmora
