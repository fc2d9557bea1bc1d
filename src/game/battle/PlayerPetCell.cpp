/*
 * Shows one pet of the battle team as a picture with a jumping attack number and a glow for its
 * charged skill. setPetVO loads the picture and works out the skill's cooldown; setBoutNum
 * compares the turn count with that cooldown and calls activeSkill, which lifts the picture, while
 * a count of 0 lowers it again. Pictures and numbers are borrowed from ObjectPools, so the cell
 * hands them back when they are replaced or cleared. clear empties the cell for its next pet.
 */
#include "game/battle/PlayerPetCell.hpp"

#include "game/battle/BattleState.hpp"
#include "game/data/PlayerData.hpp"
#include "game/effect/Blitting.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

PlayerPetCell::PlayerPetCell(int index) : m_index(index) {
    // Cells sit 106 px apart from x 4: index 2 lands at 216, index 5 at 534.
    setX(4 + 106 * index);
    setY(8);
    setMouseChildren(false);
    // The picture has a sprite of its own: the skill jump and the mass flight move that sprite,
    // while the cell keeps its place in the row.
    m_bmSprite = std::make_shared<rt::Sprite>();
    m_bitmap = std::make_shared<rt::Bitmap>();
    m_bmSprite->addChild(m_bitmap);
    addChild(m_bmSprite);
}

PlayerPetCell::~PlayerPetCell() {
    // At shutdown the pools may be gone before the cell, so the picture goes back only while they
    // exist.
    if (m_picture && ObjectPools::exists()) ObjectPools::disposeBitmapData(m_picture);
}

void PlayerPetCell::setPetVO(const std::shared_ptr<PetVO>& pet) {
    m_petVO = pet;
    if (m_picture) ObjectPools::disposeBitmapData(m_picture);
    m_picture = pet ? ObjectPools::fetchBitmapData(pet->ID_prefix()) : nullptr;
    m_bitmap->setBitmapData(m_picture);
    m_skillVO.reset();
    m_currCD = 0;
    if (pet) {
        const auto& dic = PlayerData::instance().skillDic;
        auto it = dic.find(pet->skillId);
        if (it != dic.end()) {
            m_skillVO = it->second;
            // Each skill level takes one turn off: cd 10 at level 3 gives 8. With cd 2 at level 5
            // the result is -2, and the cooldown is held at 1.
            int need = it->second.cd - pet->skillLV + 1;
            m_currCD = need > 0 ? need : 1;
        }
    }
    m_bitmap->setY(0);
}

void PlayerPetCell::setCurrAttack(int value) {
    m_currAttack = value;
    if (value == 0) {
        if (m_attackNumber) {
            // The pool can lend the number to another cell, so its tweens end before it is stored.
            rt::Tween::killTweensOf(rt::TweenTarget::of(m_attackNumber));
            ObjectPools::storeCNmber(m_attackNumber);
            m_attackNumber = nullptr;
        }
        return;
    }
    if (!m_attackNumber) {
        m_attackNumber = ObjectPools::fetchCNmber();
        m_attackNumber->setX(m_numX);
        m_attackNumber->setY(m_numY);
        addChild(m_attackNumber);
    }
    m_attackNumber->setNumber(value, m_petVO ? m_petVO->element : 0);
    // The fall after the jump captures the number weakly and the rest height by value, so it needs
    // nothing from the cell.
    std::weak_ptr<rt::DisplayObject> num = m_attackNumber;
    m_attackNumber->setX(m_numX);
    m_attackNumber->setY(m_numY);
    rt::TweenVars up;
    // From a home of 40 the number rises to 12 in 0.2 s and then drops back to 40.
    up.set("y", m_numY - NUMH);
    const double rest = m_numY;
    up.onComplete = [num, rest] {
        if (auto n = num.lock()) {
            rt::TweenVars down;
            down.set("y", rest);
            rt::Tween::to(rt::TweenTarget::of(n), 0.2, std::move(down));
        }
    };
    up.overwrite = rt::Overwrite::All;
    rt::Tween::to(rt::TweenTarget::of(m_attackNumber), 0.2, std::move(up));
}

int PlayerPetCell::calculateElementAttack(int targetElement) {
    int own = m_petVO ? m_petVO->element : 0;
    // The row is the pet's element, the column the target's, and the modulo keeps both inside
    // 0..4. The product is cut to a whole number: 150.9 counts as 150.
    elementAttack = static_cast<int>(m_currAttack * Constants::restriction[own % 5][targetElement % 5]);
    return elementAttack;
}

void PlayerPetCell::setBoutNum(int count) {
    m_boutNum = count;
    // Further counts above the cooldown change nothing, because activeSkill returns at once for a
    // charged cell or while skills are disabled.
    if (m_skillVO && count >= m_currCD) activeSkill();
    if (count == 0 && m_charged) {
        m_charged = false;
        removeGlow();
        rt::TweenVars v;
        v.set("y", 0);
        rt::Tween::to(rt::TweenTarget::of(m_bmSprite), 0.4, std::move(v));
    }
}

void PlayerPetCell::activeSkill() {
    if (!BattleState::EnableSkill() || m_charged) return;
    m_charged = true;
    // The glow loops over the picture and rises with it.
    m_skillActive = BlittingManager::instance().playEffect(EffectType::skill_active, this, -13, -13, false, true);
    if (m_skillActive) {
        rt::TweenVars g;
        g.set("y", -13 - JUMPH);
        rt::Tween::to(rt::TweenTarget::of(m_skillActive), 0.4, std::move(g));
    }
    rt::TweenVars v;
    v.set("y", -JUMPH);
    rt::Tween::to(rt::TweenTarget::of(m_bmSprite), 0.4, std::move(v));
}

void PlayerPetCell::removeGlow() {
    if (!m_skillActive) return;
    // The rise ends first, so that no tween moves the glow after it has left the cell.
    rt::Tween::killTweensOf(rt::TweenTarget::of(m_skillActive));
    m_skillActive->stop();
    if (auto* p = m_skillActive->parent()) p->removeChild(m_skillActive.get());
    m_skillActive = nullptr;
}

rt::Point PlayerPetCell::getCenterToGlobal() const {
    double w = m_picture ? m_picture->width() : 100, h = m_picture ? m_picture->height() : 100;
    return localToGlobal({w / 2, h / 2});
}

void PlayerPetCell::clear() {
    m_petVO = nullptr;
    m_skillVO.reset();
    m_boutNum = 0;
    m_currCD = 0;
    attackAll = false;
    isAttack = false;
    tempAttack = 0;
    // The setter is used here because it also returns the number on the screen to the pool.
    setCurrAttack(0);
    setY(8);
    // Cleared directly and not through setBoutNum(0), which would start a 0.4 s fall; here the
    // picture drops to 0 at once.
    m_charged = false;
    removeGlow();
    rt::Tween::killTweensOf(rt::TweenTarget::of(m_bmSprite));
    m_bmSprite->setY(0);
    if (m_picture) {
        ObjectPools::disposeBitmapData(m_picture);
        m_picture = nullptr;
    }
    m_bitmap->setBitmapData(nullptr);
}

}  // namespace velmora
