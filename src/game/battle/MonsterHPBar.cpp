/*
 * Builds a track with a coloured bar on it and turns an HP ratio into the bar's horizontal scale.
 * setBitmap has to come first, and it may be called again for another element, because it drops
 * the old pair through destroy.
 */
#include "game/battle/MonsterHPBar.hpp"

#include <algorithm>
#include <string>

#include "org/core/BitmapReuse.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

MonsterHPBar::MonsterHPBar() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

MonsterHPBar::~MonsterHPBar() { destroy(); }

void MonsterHPBar::setBitmap(int element) {
    destroy();
    m_back = std::make_shared<BitmapReuse>("monster_hpslider", true);
    m_bar = std::make_shared<BitmapReuse>("mhp_" + std::to_string(element), true);
    addChild(m_back);
    addChild(m_bar);
    m_bar->setX((m_back->width() - m_bar->width()) / 2);
    // The bar sits one above the exact middle: a track 14 high with a bar 10 high gives 2 - 1 = 1.
    m_bar->setY((m_back->height() - m_bar->height()) / 2 - 1);
    m_barWidth = m_bar->width();
}

void MonsterHPBar::setBarWidth(double ratio, bool animate, std::function<void()> done) {
    if (!m_bar) return;
    ratio = std::clamp(ratio, 0.0, 1.0);
    if (!animate) {
        // A running animation would overwrite the scale set here, so it is stopped first. done is
        // not called on this path.
        rt::Tween::killTweensOf(m_bar.get());
        m_bar->setScaleX(ratio);
        return;
    }
    rt::TweenVars v;
    v.set("scaleX", ratio);
    v.onComplete = std::move(done);
    rt::Tween::to(rt::TweenTarget::of(m_bar), 0.4, std::move(v));
}

void MonsterHPBar::destroy() {
    if (m_bar) {
        rt::Tween::killTweensOf(m_bar.get());
        m_bar->destroy();
        if (m_bar->parent()) m_bar->parent()->removeChild(m_bar.get());
    }
    if (m_back) {
        m_back->destroy();
        if (m_back->parent()) m_back->parent()->removeChild(m_back.get());
    }
    m_bar = m_back = nullptr;
    m_barWidth = 0;
}

}  // namespace velmora
