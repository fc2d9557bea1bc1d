/*
 * Shrinks a bar in three chained tweens, each phase starting the next from its completion
 * callback, and calls overCallBack after the third. start resets the bar through over and begins
 * phase 1, while over stops the chain at any phase without calling overCallBack. After a full run
 * the timer stays visible until over hides it.
 */
#include "game/battle/OperateTimer.hpp"

#include "org/manager/ObjectPools.hpp"
#include "rt/display/ColorTransform.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

OperateTimer::OperateTimer() {
    setMouseEnabled(false);
    setMouseChildren(false);
    m_bgPicture = ObjectPools::fetchBitmapData("timer_bg");
    m_barPicture = ObjectPools::fetchBitmapData("timer_bar");
    m_bg = std::make_shared<rt::Bitmap>(m_bgPicture);
    timerBar = std::make_shared<rt::Bitmap>(m_barPicture);
    timerBar->setX(4);
    timerBar->setY(3);
    addChild(m_bg);
    addChild(timerBar);
    barWidth = m_barPicture ? m_barPicture->width() : 100;
}

OperateTimer::~OperateTimer() {
    if (tween) tween->kill();
    if (m_bgPicture) ObjectPools::disposeBitmapData(m_bgPicture);
    if (m_barPicture) ObjectPools::disposeBitmapData(m_barPicture);
}

void OperateTimer::start() {
    over();
    timerBar->setScaleX(1);
    timerBar->setColorTransform(rt::ColorTransform{});
    setVisible(true);
    phase(1);
}

// The default phases last 1, 2 and 2 seconds. A bar 200 wide shrinks to 160, then 80, then 1.
// setTime(8) makes the first phase 4 seconds and leaves the others.
void OperateTimer::phase(int n) {
    std::weak_ptr<rt::DisplayObject> weakSelf = self();
    rt::TweenVars v;
    double seconds = 0;
    if (n == 1) {
        v.set("width", barWidth * 4.0 / 5.0);
        seconds = _time1;
    } else if (n == 2) {
        v.set("width", barWidth * 2.0 / 5.0);
        v.tint = rt::TintTo{0xFFFF00, 1};
        seconds = _time2;
    } else {
        v.set("width", 1);
        v.tint = rt::TintTo{0xFF0000, 1};
        seconds = _time3;
    }
    v.overwrite = rt::Overwrite::None;
    v.onComplete = [this, weakSelf, n] {
        if (weakSelf.expired()) return;
        if (n < 3) {
            phase(n + 1);
            return;
        }
        timerBar->setWidth(1);
        timerBar->setColorTransform(rt::ColorTransform{});
        // Dropped before the callback, because a callback that calls start stores a new tween
        // here, and clearing it afterwards would lose that tween.
        tween = nullptr;
        if (overCallBack) overCallBack();
    };
    tween = rt::Tween::to(rt::TweenTarget::of(timerBar), seconds, std::move(v));
}

void OperateTimer::over() {
    if (tween) {
        auto t = std::move(tween);
        t->kill();
    }
    if (visible()) {
        setVisible(false);
        // The tweens change the width through the scale, so scale 1 brings back the full bar.
        timerBar->setScaleX(1);
        timerBar->setColorTransform(rt::ColorTransform{});
    }
}

}  // namespace velmora
