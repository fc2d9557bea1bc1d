/*
 * Sets up the HP bar and animates the heal number over it. init finds the bar and fetches the
 * number from the pool; until then setHeal does nothing.
 */
#include "org/module/ui/battle/pannel/PlayerHP_PN.hpp"

#include "org/manager/ObjectPools.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
constexpr double kHealX = 240, kHealY = -10;
constexpr int kHealDigits = 2;
}  // namespace

PlayerHP_PN::PlayerHP_PN() = default;

PlayerHP_PN::~PlayerHP_PN() {
    if (m_heal) rt::Tween::killTweensOf(m_heal.get());
}

void PlayerHP_PN::init() {
    PopUpBase::init();
    if (!m_bar && numChildren() > 0) m_bar = getChildAt(0);
    if (m_bar) {
        // Index 0 puts the bar behind the panel's other children.
        setChildIndex(m_bar.get(), 0);
        // The first arrival measures the full width, cut to a whole number; later arrivals restore
        // it.
        if (m_barWidth == 0) m_barWidth = static_cast<int>(m_bar->width());
        else m_bar->setWidth(m_barWidth);
    }
    if (!m_heal) {
        m_heal = ObjectPools::fetchCNmber();
        m_heal->setX(kHealX);
        m_heal->setY(kHealY);
        addChild(m_heal);
    }
}

void PlayerHP_PN::setHeal(int amount) {
    if (!m_heal) return;
    // Ends the previous motion first, so two heals in quick succession do not both move the
    // number. A later heal starts from y -5, rises to -10 and settles at -5 again.
    rt::Tween::killTweensOf(m_heal.get());
    if (amount == 0) {
        m_heal->destoryNumber();
        isHeal = false;
        return;
    }
    m_heal->setNumber(amount, kHealDigits);
    m_heal->setAlpha(1);
    if (!m_heal->parent()) addChild(m_heal);
    std::weak_ptr<ColorNumber_CP> weak = m_heal;
    rt::TweenVars first;
    first.set("y", kHealY);
    first.onComplete = [weak] {
        auto n = weak.lock();
        if (!n) return;
        rt::TweenVars second;
        second.set("y", kHealY + 5);
        rt::Tween::to(rt::TweenTarget::of(n), 0.2, std::move(second));
    };
    rt::Tween::to(rt::TweenTarget::of(m_heal), 0.2, std::move(first));
}

}  // namespace velmora
