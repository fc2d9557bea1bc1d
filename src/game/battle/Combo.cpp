/*
 * Builds a combo label and runs its closing growth. The number is centred over the half-size
 * picture again whenever its value changes, and startFade ends by handing the label to the battle
 * controller.
 */
#include "game/battle/Combo.hpp"

#include "game/controller/BattleController.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

Combo::Combo() {
    setMouseEnabled(false);
    setMouseChildren(false);
    m_picture = ObjectPools::fetchBitmapData("COMBO");
    m_bitmap = std::make_shared<rt::Bitmap>(m_picture, true);
    m_bitmap->setScaleX(0.5);
    m_bitmap->setScaleY(0.5);
    m_bitmap->setY(5);
    addChild(m_bitmap);
    m_number = std::make_shared<ColorNumber_CP>();
    addChild(m_number);
}

Combo::~Combo() {
    if (m_picture) ObjectPools::disposeBitmapData(m_picture);
}

void Combo::setComboValue(int value) {
    if (value == m_comboValue) return;
    m_comboValue = value;
    m_number->setNumber(value, 3);
    m_number->setX((m_bitmap->width() - m_number->width()) / 2);
    m_number->setY(-m_number->height());
}

void Combo::startFade() {
    std::weak_ptr<rt::DisplayObject> weakSelf = self();
    rt::TweenVars v;
    // Growth alone would push the label right, since it scales from its left edge: a label 100
    // wide becomes 140, so moving 20 left keeps its middle in place.
    v.set("scaleX", 1.4).set("scaleY", 1.4).set("y", y() - height() * 0.4).set("x", x() - width() * 0.2);
    v.onComplete = [weakSelf] {
        auto me = std::static_pointer_cast<Combo>(weakSelf.lock());
        if (me) BattleController::instance().comboFading(me);
    };
    rt::Tween::to(rt::TweenTarget::of(self()), 0.4, std::move(v));
}

void Combo::reset() {
    // A growth still running would go on changing a reused label and report it as finished.
    rt::Tween::killTweensOf(rt::TweenTarget::of(self()));
    setAlpha(1);
    setScaleX(1);
    setScaleY(1);
    element = 0;
    blockNum = 0;
}

}  // namespace velmora
