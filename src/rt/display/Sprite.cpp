/*
 * Forwards dragging to the stage the sprite is on; without a stage both calls do nothing.
 */
#include "rt/display/Sprite.hpp"

#include "rt/display/Stage.hpp"

namespace velmora::rt {

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

void Sprite::startDrag(bool lockCenter, std::optional<Rect> bounds) {
    if (Stage* s = stage()) s->startDrag(*this, lockCenter, bounds);
}

void Sprite::stopDrag() {
    // Another sprite's drag must go on, so only the current drag target may end it.
    if (Stage* s = stage(); s && s->dragTarget() == this) s->stopDrag();
}

}  // namespace velmora::rt
