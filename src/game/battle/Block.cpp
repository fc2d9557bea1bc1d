/*
 * Places a block on its cell and moves it by frame-stepped falls and fades or by tweened swaps.
 * Starting a fall or fade only prepares it; falling() or fading() must then be called each frame.
 * Swaps run on the tween engine, so pooling has to stop them.
 */
#include "game/battle/Block.hpp"

#include "rt/display/Stage.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

Block::Block(const rt::BitmapDataPtr& picture, int type) : m_type(type) {
    m_bitmap = std::make_shared<rt::Bitmap>(picture, true);
    if (picture) {
        m_bitmap->setX((Width - picture->width()) / 2);
        m_bitmap->setY((Height - picture->height()) / 2);
    }
    addChild(m_bitmap);
    setMouseChildren(false);
    setCacheAsBitmap(true);
}

void Block::updateLocation(int r, int c) {
    if (r != -1) row = r;
    if (c != -1) column = c;
    setY(Height * row);
    setX(Width * column);
}

// At 24 frames a second a drop of 104 gives 104 / 24 * 3 = 13 pixels a frame, so 8 frames. The
// cast drops fractions; falling() clamps any overshoot.
void Block::startFalling(int endY) {
    fallEndY = endY == -1 ? Height * row : endY;
    int fps = 24;
    if (const rt::Stage* s = stage()) fps = s->frameRate();
    speed = static_cast<int>((fallEndY - y()) / fps * 3);
    isFalling = true;
}

void Block::falling() {
    if (!isFalling) return;
    double ny = y() + speed;
    if (ny >= fallEndY) {
        ny = fallEndY;
        isFalling = false;
        locationInvalid = false;
    }
    setY(ny);
}

void Block::fading() {
    if (!isFading) return;
    double a = alpha() - fadeValue;
    if (a <= 0) {
        a = 0;
        isFading = false;
    }
    setAlpha(a);
}

void Block::move(int targetRow, int targetColumn, const std::shared_ptr<rt::DisplayObject>& ghost, bool vertical) {
    // The old cell is saved because the ghost travels to it after row and column change. The two
    // bow apart: from row 2, column 3 up to row 1, the block bends toward column 4, the ghost
    // toward column 2.
    const int r = row, c = column, R = targetRow, C = targetColumn;
    double bcx, bcy, gcx, gcy;  // control points in block units (column, row)
    if (vertical) {
        if (R < r) bcx = c + 1, bcy = r - 0.5, gcx = C - 1, gcy = R + 0.5;
        else bcx = c + 1, bcy = r + 0.5, gcx = C - 1, gcy = R - 0.5;
    } else {
        if (C < c) bcx = c - 0.5, bcy = r + 1, gcx = C + 0.5, gcy = R - 1;
        else bcx = c + 0.5, bcy = r + 1, gcx = C - 0.5, gcy = R - 1;
    }
    row = R;
    column = C;
    rt::TweenVars bv;
    bv.set("x", Width * C).set("y", Height * R);
    bv.bezier = {{"x", Width * bcx}, {"y", Height * bcy}};
    tweenTo(0.12, std::move(bv));
    if (ghost) {
        rt::TweenVars gv;
        gv.set("x", Width * c).set("y", Height * r);
        gv.bezier = {{"x", Width * gcx}, {"y", Height * gcy}};
        rt::Tween::to(rt::TweenTarget::of(ghost), 0.12, std::move(gv));
    }
}

void Block::tweenTo(double seconds, rt::TweenVars vars) {
    m_tweened = true;
    rt::Tween::to(rt::TweenTarget::of(self()), seconds, std::move(vars));
}

void Block::resetForPool() {
    // Ended before the reset, since a running motion would keep writing to the pooled block.
    if (m_tweened) {
        rt::Tween::killTweensOf(rt::TweenTarget::of(self()));
        m_tweened = false;
    }
    cancelFlag = false;
    row = column = -1;
    isFalling = isFading = locationInvalid = false;
    setAlpha(1);
    setScaleX(1);
    setScaleY(1);
}

}  // namespace velmora
