#pragma once
#include <memory>

#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/time/Clock.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora::testing {

// Moves the virtual clock by ms in frames of 1/24 s, stepping the tweens after each.
inline void runFor(std::int64_t ms) {
    for (std::int64_t t = 0; t < ms; t += 41) {
        rt::Clock::instance().advance(41);
        rt::Tween::updateAll();
    }
}

inline std::shared_ptr<rt::Shape> filled(double w, double h, std::uint32_t rgb = 0x3A7BD5) {
    auto s = std::make_shared<rt::Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// A sprite of w x h at (x, y) drawn as one filled rectangle.
inline std::shared_ptr<rt::Sprite> cell(double x, double y, double w, double h) {
    auto s = std::make_shared<rt::Sprite>();
    s->addChild(filled(w, h));
    s->setX(x);
    s->setY(y);
    return s;
}

// An editor-style button: a clip whose first child is a two-frame clip (up, pressed).
inline std::shared_ptr<rt::MovieClip> buttonClip(double w, double h) {
    auto art = std::make_shared<rt::MovieClip>();
    art->setTotalFrames(2);
    art->addTimelineChild(filled(w, h, 0x37B24D), 1, 1);
    art->addTimelineChild(filled(w, h, 0x2B8A3E), 2, 2);
    auto btn = std::make_shared<rt::MovieClip>();
    btn->addChild(art);
    return btn;
}

}  // namespace velmora::testing
