/*
 * Draws text fields into outlined bitmaps, scrolls labels that are too long, swaps a field for a
 * native input and runs endless two-step tweens. Marquees and blinks both end through a one-time
 * listener for the object's own removal from the stage. Label handling renders through the outline
 * routine, so the field's width has to be set before each rendering.
 */
#include "org/utils/DisplayObjectUtil.hpp"

#include <cmath>

#include "org/manager/GlobalManager.hpp"
#include "rt/device/NativeText.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/PixelOps.hpp"

namespace velmora {

namespace {

// Runs `fn` once when the object itself leaves the stage, then stops listening.
void onceRemoved(rt::DisplayObject& object, std::function<void()> fn) {
    // The listener needs its own id to remove itself, but the id exists only after
    // addEventListener returns, so both share this slot.
    auto id = std::make_shared<rt::ListenerId>(0);
    rt::DisplayObject* self = &object;
    *id = object.addEventListener(rt::Event::REMOVED_FROM_STAGE, [self, id, fn = std::move(fn)](rt::Event& e) {
        if (e.target() != self) return;
        self->removeEventListener(*id);
        fn();
    });
}

void freePicture(const std::shared_ptr<rt::Bitmap>& picture) {
    if (!picture) return;
    // The picture leaves its parent before its pixels are disposed, so the display list does not
    // keep a bitmap without data. Other holders of the same data lose it as well.
    if (auto* p = picture->parent()) p->removeChild(picture.get());
    if (const auto& data = picture->bitmapData()) data->dispose();
}

std::shared_ptr<rt::TweenSequence> loop(const std::shared_ptr<rt::DisplayObject>& object, rt::TweenVars first,
                                        rt::TweenVars second) {
    if (!object) return nullptr;
    // Running tweens end before the new sequence is created, so that it is not among those ended.
    rt::Tween::killTweensOf(object.get(), true);
    auto seq = rt::TweenSequence::create(rt::TweenTarget::of(object), true);
    seq->to(0.5, std::move(first)).to(0.5, std::move(second));
    seq->start();
    std::weak_ptr<rt::TweenSequence> weak = seq;
    rt::DisplayObject* raw = object.get();
    onceRemoved(*object, [weak, raw] {
        if (auto s = weak.lock()) s->clear();
        // Applies to flashMove too: alpha becomes 1, while x and y are not reset here.
        raw->setAlpha(1);
    });
    return seq;
}

}  // namespace

std::shared_ptr<rt::Bitmap> DisplayObjectUtil::getStrokeText(rt::TextField& field, std::uint32_t glowColor,
                                                             bool noThicken) {
    // An earlier call may have left the field hidden.
    field.setVisible(true);
    const int w = static_cast<int>(std::ceil(field.width())) + 10;
    const int h = static_cast<int>(std::ceil(field.height())) + 10;
    auto data = std::make_shared<rt::BitmapData>(w, h, true, 0x00000000);
    // The shift of 5 leaves room for the outline on the left and right; there is none vertically,
    // so the extra height all lies below. A field 95.2 by 20 gives a picture 106 by 30.
    data->draw(field, rt::Matrix(1, 0, 0, 1, 5, 0));
    rt::GlowFilter glow;
    glow.color = glowColor;
    glow.alpha = 1;
    glow.blurX = glow.blurY = 2;
    glow.strength = 10;
    glow.quality = 2;
    rt::pixel::applyGlow(data->surface(), glow);
    if (!noThicken) {
        rt::ConvolutionFilter cross;
        // Adds each pixel to its four direct neighbours and divides by 3. The weights sum to 5/3,
        // so an even colour of 90 becomes 150. It follows the glow so that it works on text and
        // outline together, and preserveAlpha leaves the transparency as the glow made it.
        cross.matrix = {0, 1, 0, 1, 1, 1, 0, 1, 0};
        cross.divisor = 3;
        cross.preserveAlpha = true;
        rt::pixel::applyConvolution(data->surface(), cross);
    }
    data->markChanged();
    auto picture = std::make_shared<rt::Bitmap>(data, true);
    picture->setX(field.x());
    picture->setY(field.y());
    // Without a parent the field stays visible and the caller has to place the picture.
    if (auto* parent = field.parent()) {
        field.setVisible(false);
        parent->addChild(picture);
    }
    return picture;
}

void DisplayObjectUtil::moveText(const std::shared_ptr<rt::TextField>& field, bool center) {
    if (!field) return;
    const double textWidth = field->textWidth();
    const int chars = field->length();
    const double window = field->width();
    std::shared_ptr<rt::Bitmap> picture;
    std::shared_ptr<rt::TweenSequence> motion;
    bool marquee = false;
    // The fit test asks for one spare pixel per character. Ten characters 80 wide need 90, so a
    // field of 100 fits and is widened to 130.
    if (window >= textWidth + chars) {
        field->setWidth(textWidth + 5.0 * chars);
        picture = getStrokeText(*field);
        if (center)
            if (auto* parent = field->parent()) picture->setX((parent->width() - picture->width()) / 2 - 10);
    } else {
        marquee = true;
        // Each direction takes two seconds per window width of text: 300 in a window of 100 gives
        // 6 seconds. A zero window gives 0 instead of a division by zero.
        const double seconds = window > 0 ? textWidth / window * 2 : 0;
        // The field must be wide enough before rendering, or the picture would lack the end of the
        // text. The scroll rectangle then cuts it back to the old window.
        field->setWidth(textWidth + 10);
        picture = getStrokeText(*field);
        picture->setScrollRect(rt::Rect(0, 0, window, picture->bitmapData()->height()));
        motion = rt::TweenSequence::create(rt::TweenTarget::of(picture), true);
        rt::TweenVars out, back;
        // Stops when the right edge of the window reaches textWidth + 10: with 300 in a window of
        // 100 the travel is 210.
        out.set("scrollRect.x", textWidth + 10 - window);
        out.ease = rt::ease::linear;
        back.set("scrollRect.x", 0);
        back.ease = rt::ease::linear;
        motion->to(seconds, std::move(out)).to(seconds, std::move(back));
        motion->start();
    }
    // The listener sits on the field, so a strong pointer to it would form a cycle. Picture and
    // motion are held strongly and live at least until the removal.
    std::weak_ptr<rt::TextField> weakField = field;
    onceRemoved(*field, [weakField, picture, motion, marquee, window] {
        if (motion) motion->clear();
        // The next call reads this width as the window. Left at 310, a text 300 wide with 8
        // characters would need only 308 and count as fitting.
        if (auto f = weakField.lock(); f && marquee) f->setWidth(window);
        freePicture(picture);
    });
}

std::shared_ptr<rt::NativeText> DisplayObjectUtil::getStageText(rt::TextField& field, int limit) {
    auto input = std::make_shared<rt::NativeText>();
    // Stage and rectangle are read while the field is still attached, because the fallback to the
    // field's own stage finds none after removal from the parent.
    rt::Stage* stage = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    if (!stage) stage = field.stage();
    input->setStage(stage);
    input->setViewPort(rt::Rect(field.x(), field.y(), field.width(), field.height()));
    const rt::TextFormat& format = field.defaultTextFormat();
    if (format.size) input->setFontSize(*format.size);
    if (format.color) input->setColor(*format.color);
    input->setMaxChars(limit);
    if (auto* parent = field.parent()) parent->removeChild(&field);
    return input;
}

std::shared_ptr<rt::TweenSequence> DisplayObjectUtil::flashShow(const std::shared_ptr<rt::DisplayObject>& object,
                                                                double alpha) {
    rt::TweenVars fade, back;
    fade.set("alpha", alpha);
    back.set("alpha", 1);
    return loop(object, std::move(fade), std::move(back));
}

std::shared_ptr<rt::TweenSequence> DisplayObjectUtil::flashMove(const std::shared_ptr<rt::DisplayObject>& object,
                                                                const rt::Point& p1, const rt::Point& p2) {
    rt::TweenVars first, second;
    first.set("x", p1.x).set("y", p1.y);
    second.set("x", p2.x).set("y", p2.y);
    return loop(object, std::move(first), std::move(second));
}

}  // namespace velmora
