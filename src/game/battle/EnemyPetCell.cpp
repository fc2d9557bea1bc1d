/*
 * Shows one rival pet and plays the damage it takes in two stages. During a volley hurt lowers
 * tempHP at once and adds up the damage, while currHP and the bar stay put; reduceHP then lands
 * the sum in one bar movement. The flag attacking stays set until that movement ends or, for a
 * beaten pet, until the fade-out has finished and clear has emptied the cell.
 */
#include "game/battle/EnemyPetCell.hpp"

#include <cmath>

#include "game/battle/EffectLayer.hpp"
#include "game/battle/MonsterHPBar.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/manager/ObjectPools.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
constexpr double kHead = 100;  // the head's drawn size when its picture is missing
// Takes the holder by reference so that it ends up null, which makes a second release harmless.
// The pool is checked because a cell may outlive it at shutdown.
void release(std::shared_ptr<rt::Bitmap>& bitmap) {
    if (!bitmap) return;
    if (bitmap->parent()) bitmap->parent()->removeChild(bitmap.get());
    if (bitmap->bitmapData() && ObjectPools::exists()) ObjectPools::disposeBitmapData(bitmap->bitmapData());
    bitmap = nullptr;
}
}  // namespace

EnemyPetCell::EnemyPetCell(int position) : m_position(position) {
    setMouseEnabled(false);
    setMouseChildren(false);
    // Cells stand 106 apart from x 55, so position 2 is at 267.
    setX(55 + 106.0 * position);
    setY(0);
}

EnemyPetCell::~EnemyPetCell() {
    release(m_head);
    release(m_cover);
    if (m_hpBar) m_hpBar->destroy();
}

void EnemyPetCell::setPetVO(const std::shared_ptr<PetVO>& pet) {
    release(m_head);
    m_petVO = pet;
    if (!pet) return;
    m_head = std::make_shared<rt::Bitmap>(ObjectPools::fetchBitmapData(pet->ID_prefix()));
    // Index 0 keeps the head beneath a cover or bar that is already on the cell.
    addChildAt(m_head, 0);
    const double h = m_head->bitmapData() ? m_head->bitmapData()->height() : kHead;
    if (!m_hpBar) m_hpBar = std::make_shared<MonsterHPBar>();
    m_hpBar->setBitmap(pet->element);
    m_hpBar->setBarWidth(1);
    m_hpBar->setY(h + 5);
    const double w = m_head->bitmapData() ? m_head->bitmapData()->width() : kHead;
    m_hpBar->setX((w - m_hpBar->width()) / 2);
    addChild(m_hpBar);
    m_currHP = tempHP = pet->hpCurrent;
}

// The cover is stretched to the head's size, so the head should be set first: a head 100 wide over
// a cover 50 wide gives a scale of 2. An existing cover keeps its scale until clear releases it.
void EnemyPetCell::makeCover() {
    if (m_cover) return;
    m_cover = std::make_shared<rt::Bitmap>(ObjectPools::fetchBitmapData("cover"));
    if (m_head && m_head->bitmapData() && m_cover->bitmapData()) {
        m_cover->setScaleX(m_head->bitmapData()->width() / m_cover->bitmapData()->width());
        m_cover->setScaleY(m_head->bitmapData()->height() / m_cover->bitmapData()->height());
    }
}

void EnemyPetCell::setIsExpose(bool expose) {
    m_isExpose = expose;
    if (!expose) {
        makeCover();
        // A fade-out still running would make the cover transparent again after it is put back.
        rt::Tween::killTweensOf(rt::TweenTarget::of(m_cover));
        m_cover->setAlpha(1);
        addChild(m_cover);
        return;
    }
    if (!m_cover) return;
    rt::TweenVars v;
    v.set("alpha", 0);
    rt::Tween::to(rt::TweenTarget::of(m_cover), 0.5, std::move(v));
}

rt::Point EnemyPetCell::getCenterToGlobel() const {
    const double w = m_head && m_head->bitmapData() ? m_head->bitmapData()->width() : kHead;
    const double h = m_head && m_head->bitmapData() ? m_head->bitmapData()->height() : kHead;
    return localToGlobal({w / 2, h / 2});
}

void EnemyPetCell::hurt(int damage, int element) {
    tempHP -= damage;
    _hurtValue += damage;
    ++hurtNum;
    rt::Point at = getCenterToGlobel();
    // Numbers step out in pairs, left then right: hits 1 to 4 are shifted by -50, 50, -100 and
    // 100, with delays of 0.1 to 0.4 s.
    const double step = std::ceil(hurtNum / 2.0) * 50;
    at.x += hurtNum % 2 == 1 ? -step : step;
    EffectLayer::instance()->addHurtText(damage, element, at, hurtNum * 0.1);
}

void EnemyPetCell::reduceHP() {
    // With nothing queued, or with the pet already at 0 HP, no bar movement or second fade-out
    // starts.
    if (_hurtValue == 0 || m_currHP == 0) return;
    m_currHP -= _hurtValue;
    if (m_currHP < 0) m_currHP = 0;
    _hurtValue = 0;
    hurtNum = 0;
    attacking = true;
    // The bar's full width stands for the pet's hpCurrent: 50 damage on 200 leaves 150 / 200 =
    // 0.75. The fallback of 1 prevents a division by zero.
    const double full = m_petVO && m_petVO->hpCurrent > 0 ? m_petVO->hpCurrent : 1;
    std::weak_ptr<rt::DisplayObject> weakSelf = self();
    auto done = [this, weakSelf] {
        if (weakSelf.expired()) return;
        if (m_currHP > 0) {
            attacking = false;
            return;
        }
        rt::TweenVars v;
        v.set("alpha", 0);
        v.onComplete = [this, weakSelf] {
            if (!weakSelf.expired()) clear();
        };
        rt::Tween::to(rt::TweenTarget::of(self()), 0.4, std::move(v));
    };
    // Without a bar the end step runs directly, so attacking is still cleared or the fade-out
    // still started.
    if (m_hpBar) m_hpBar->setBarWidth(m_currHP / full, true, done);
    else done();
}

void EnemyPetCell::clear() {
    if (parent()) parent()->removeChild(this);
    rt::Tween::killTweensOf(rt::TweenTarget::of(self()));
    if (m_hpBar) {
        m_hpBar->destroy();
        if (m_hpBar->parent()) removeChild(m_hpBar.get());
    }
    release(m_head);
    if (m_cover) {
        rt::Tween::killTweensOf(rt::TweenTarget::of(m_cover));
        m_cover->setAlpha(1);
    }
    release(m_cover);
    m_petVO = nullptr;
    hurtNum = 0;
    _hurtValue = 0;
    m_currHP = tempHP = 0;
    m_isExpose = false;
    // The fade-out of a beaten pet ends at alpha 0, so the cell must be made opaque again before
    // its next use.
    setAlpha(1);
    setVisible(true);
    attacking = false;
}

}  // namespace velmora
