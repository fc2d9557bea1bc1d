/*
 * Carries a monster through a bout in two stages of damage: hurt only gathers hits in m_hurtValue
 * and lowers tempHP, and reduceHP later takes the sum off m_currHP and runs the bar down. When the
 * bar stops at 0 HP, dieAnimation pays the gold, lays the drops and fades the cell, and clear
 * returns it to the pool. Poison skips the pending stage and lowers m_currHP directly. Since cells
 * are lent again, setMonster and clear both wipe the turn's state, and tween callbacks that use
 * the cell check a weak reference first.
 */
#include "game/battle/MonsterCell.hpp"

#include <cmath>

#include "game/battle/BattleRandom.hpp"
#include "game/battle/EffectLayer.hpp"
#include "game/battle/MonsterHPBar.hpp"
#include "game/battle/SkillState.hpp"
#include "game/controller/BattleController.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "rt/tween/Ease.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

MonsterCell::MonsterCell() { m_hpBar = std::make_shared<MonsterHPBar>(); }

MonsterCell::~MonsterCell() {
    // The pools may already be gone when the cell is destroyed, so their existence is checked
    // first.
    if (m_picture && ObjectPools::exists()) ObjectPools::disposeBitmapData(m_picture);
    if (m_poisonPicture && ObjectPools::exists()) ObjectPools::disposeBitmapData(m_poisonPicture);
}

void MonsterCell::resetTurnState() {
    m_hurtValue = 0;
    hurtNum = 0;
    attacking = false;
    isRestore = false;
    isAimed = false;
    effects.clear();
    petsArr.clear();
    poisonHurt = 0;
    breakDefValue = 1;
    m_isBreakDef = false;
    m_breakDefBout = 0;
    releaseBreakMark();
    setIsPoison(false);
}

void MonsterCell::releaseBreakMark() {
    if (!m_breakMark) return;
    // A count of 0 gives the mark back to the pool; this cell writes nothing more to it.
    auto mark = std::move(m_breakMark);
    m_breakMark = nullptr;
    mark->setBout(0);
}

void MonsterCell::drawBar(double ratio) { m_hpBar->setBarWidth(ratio); }

void MonsterCell::setMonster(const std::shared_ptr<MonsterVO>& vo) {
    // A cell lent again starts clean, whatever the last bout left on it.
    resetTurnState();
    m_monster = vo;
    if (m_picture) ObjectPools::disposeBitmapData(m_picture);
    // The old picture was given back just above, so the cell holds one fetched monster picture at
    // a time.
    m_picture = ObjectPools::fetchBitmapData(vo->resName);
    if (!m_monsterImage) m_monsterImage = std::make_shared<rt::Bitmap>();
    m_monsterImage->setBitmapData(m_picture);
    m_monsterImage->setScaleX(1);
    m_monsterImage->setScaleY(1);
    m_monsterImage->setX(0);
    m_monsterImage->setY(35);
    addChild(m_monsterImage);
    // The remainder keeps the picture index within 0 to 4: element 7 would use bar 2. This must
    // come before drawBar, which has no effect until a bar picture is loaded.
    m_hpBar->setBitmap(vo->element % 5);
    addChild(m_hpBar);
    m_currHP = tempHP = vo->hp;
    drawBar(1);
    currAttack = vo->atk;
    const double h = pictureHeight(), w = m_picture ? m_picture->width() : 100;
    // The first countdown: ceil(r x cd), at least 1 while the record has one.
    int first = static_cast<int>(std::ceil(BattleRandom::random() * vo->cd));
    if (vo->cd > 0 && first < 1) first = 1;
    if (!m_cdNumber) m_cdNumber = ObjectPools::fetchCNmber();
    setCd(first);
    // Tall pictures carry the number and the bar inside their own area, the bar ending 10 above
    // the picture's lower edge. Smaller ones have the number above and the bar 4 below: at height
    // 120 the bar's y is 35 + 120 + 4 = 159.
    if (h > 200) {
        m_cdNumber->setX(w - 50);
        m_cdNumber->setY(35);
        m_hpBar->setX((w - m_hpBar->width()) / 2);
        m_hpBar->setY(35 + h - m_hpBar->height() - 10);
    } else {
        m_cdNumber->setX((w - 110) / 2 + 60);
        m_cdNumber->setY(5);
        m_hpBar->setX((w - m_hpBar->width()) / 2);
        m_hpBar->setY(35 + h + 4);
    }
}

double MonsterCell::pictureHeight() const { return m_picture ? m_picture->height() : 100; }

int MonsterCell::def() const {
    if (!m_monster) return 0;
    return static_cast<int>(breakDefValue * m_monster->def);
}

// Attack 100 against defence 60 with a break value of 0.5 gives 100 - 30 = 70. Attack 50 against
// an unbroken 60 would give -10 and is lifted to 1, so a hit costs at least 1.
int MonsterCell::calculateHurt(int attack) const {
    int d = m_monster ? m_monster->def : 0;
    if (m_isBreakDef) d = static_cast<int>(d * breakDefValue);
    int dmg = attack - d;
    return dmg < 1 ? 1 : dmg;
}

void MonsterCell::hurt(int attack, int colour) {
    // An attack of 0 is no hit at all; without this return the minimum would turn it into 1
    // damage.
    if (attack == 0) return;
    int dmg = calculateHurt(attack);
    m_hurtValue += dmg;
    // tempHP runs ahead of m_currHP and may fall below 0: with 50 HP, two hits of 30 leave tempHP
    // at -10 while m_currHP is still 50.
    tempHP -= dmg;
    showhHurt(colour, dmg);
}

void MonsterCell::showhHurt(int colour, int value) {
    ++hurtNum;
    const int n = hurtNum;
    rt::Point c = getCenterToGlobel();
    // The numbers fan out to alternating sides so that they do not cover each other: -20 for the
    // first, +40 for the second, -60 for the third. A value of 0 shows the whole pending damage
    // instead of one hit.
    c.x += (n % 2 == 0 ? 20.0 : -20.0) * n;
    EffectLayer::instance()->addHurtText(value == 0 ? m_hurtValue : value, colour, c, 0.1 * n);
}

// Sets the HP and redraws the bar at once; even at 0 it starts no death animation, and tempHP is
// left as it was.
void MonsterCell::setCurrHP(int hp) {
    m_currHP = hp;
    if (m_monster && m_monster->hp > 0) drawBar(double(hp) / m_monster->hp);
}

void MonsterCell::reduceHP() {
    // A second call finds nothing pending, and a monster already at 0 is not made to die twice
    // from here.
    if (m_hurtValue == 0 || m_currHP == 0) return;
    m_currHP -= m_hurtValue;
    if (m_currHP < 0) m_currHP = 0;
    m_hurtValue = 0;
    hurtNum = 0;
    // Stays true while the bar runs. hpComplete lowers it for a survivor; a dying monster keeps it
    // until clear.
    attacking = true;
    std::weak_ptr<rt::DisplayObject> weakSelf = self();
    rt::TweenVars v;
    v.set("value", double(m_currHP) / (m_monster->hp > 0 ? m_monster->hp : 1));
    v.onUpdate = [this, weakSelf] {
        if (!weakSelf.expired()) drawBar(*m_barRatio);
    };
    v.onComplete = [this, weakSelf] {
        if (!weakSelf.expired()) hpComplete();
    };
    rt::Tween::to(rt::TweenTarget::ofValue(m_barRatio), 0.4, std::move(v));
    if (m_monsterImage) {
        double w = m_monsterImage->width();
        rt::TweenVars s;
        // The picture starts enlarged and springs back to its own values. A width of 200 becomes
        // 240, and starting at x -20 spreads the extra 40 evenly over both sides.
        s.set("scaleX", 1.2).set("scaleY", 1.2).set("x", -w / 10);
        s.ease = rt::ease::elasticOut;
        rt::Tween::from(rt::TweenTarget::of(m_monsterImage), 0.8, std::move(s));
    }
}

void MonsterCell::hpComplete() {
    if (m_currHP > 0) attacking = false;
    else dieAnimation();
}

// Takes poisonHurt off without defence and without touching m_hurtValue. The cell counts as
// attacking only once the bar has stopped at 0 and the death begins.
std::shared_ptr<rt::Tween> MonsterCell::reducePoisonHurt() {
    if (!m_isPoison) return nullptr;
    m_currHP -= poisonHurt;
    if (m_currHP < 0) m_currHP = 0;
    showhHurt(4, poisonHurt);
    std::weak_ptr<rt::DisplayObject> weakSelf = self();
    rt::TweenVars v;
    v.set("value", double(m_currHP) / (m_monster->hp > 0 ? m_monster->hp : 1));
    v.onUpdate = [this, weakSelf] {
        if (!weakSelf.expired()) drawBar(*m_barRatio);
    };
    v.onComplete = [this, weakSelf] {
        if (!weakSelf.expired() && m_currHP == 0) {
            attacking = true;
            dieAnimation();
        }
    };
    return rt::Tween::to(rt::TweenTarget::ofValue(m_barRatio), 0.4, std::move(v));
}

void MonsterCell::dieAnimation() {
    if (m_currHP != 0 || !m_monster) return;
    // Gold and drops are read from the record now, because clear at the end of the fade drops
    // m_monster.
    BattleController::instance().addGoldGotten(m_monster->coin);
    dropEgg();
    std::weak_ptr<rt::DisplayObject> weakSelf = self();
    rt::TweenVars v;
    v.set("alpha", 0);
    v.onComplete = [this, weakSelf] {
        if (!weakSelf.expired()) clear();
    };
    rt::Tween::to(rt::TweenTarget::of(self()), 0.4, std::move(v));
}

void MonsterCell::dropEgg() {
    if (!m_monster) return;
    rt::Point at = dropLocation();
    auto layer = EffectLayer::instance();
    // An id or amount of -1 means the monster leaves nothing of that sort.
    if (m_monster->dropPetID != -1) layer->dropPet(m_monster->eggsytle, at);
    if (m_monster->dropCoin != -1) layer->dropCoin(m_monster->dropCoin, at);
}

rt::Point MonsterCell::dropLocation() const {
    rt::Point p = m_hpBar->localToGlobal({0, 0});
    p.y -= 104;
    return p;
}

rt::Point MonsterCell::getCenterToGlobel() const {
    double w = m_picture ? m_picture->width() : 100;
    return localToGlobal({w / 2, 35 + pictureHeight() / 2});
}

void MonsterCell::setCd(int v) {
    m_cd = v;
    if (!m_cdNumber) return;
    if (v > 0) {
        m_cdNumber->setNumber(v, m_monster ? m_monster->element : 0);
        if (!m_cdNumber->parent()) addChild(m_cdNumber);
    } else if (m_cdNumber->parent()) {
        // The number only leaves the display here; the cell keeps it for the next countdown until
        // clear stores it in the pool.
        removeChild(m_cdNumber.get());
    }
}

void MonsterCell::setIsPoison(bool on) {
    m_isPoison = on;
    if (on) {
        if (!m_poisonPicture) m_poisonPicture = ObjectPools::fetchBitmapData("poison");
        if (!m_poisonMark) m_poisonMark = std::make_shared<rt::Bitmap>(m_poisonPicture);
        m_poisonMark->setY(20);
        // The mark that comes second stands to the right of the first: beside a break mark at 0
        // with width 30, the poison mark goes to 30. setIsBreakDef does the same the other way
        // round.
        m_poisonMark->setX(m_breakMark && m_breakMark->parent() == this ? m_breakMark->x() + m_breakMark->width() : 0);
        addChild(m_poisonMark);
    } else if (m_poisonMark && m_poisonMark->parent()) {
        removeChild(m_poisonMark.get());
    }
}

void MonsterCell::setIsBreakDef(bool on) {
    m_isBreakDef = on;
    if (!on) return;
    if (!m_breakMark) m_breakMark = ObjectPools::fetchState();
    m_breakMark->setBgImageClassName("shield_break");
    m_breakMark->setY(20);
    const bool poisoned = m_poisonMark && m_poisonMark->parent() == this;
    m_breakMark->setX(poisoned ? m_poisonMark->x() + m_poisonMark->width() : 0);
    if (m_breakMark->parent() != this) addChild(m_breakMark);
}

// Call setIsBreakDef(true) first, since the count is written only to a mark that exists. At 0 or
// below, the flag, the factor and the mark all go together.
void MonsterCell::setBreakDefBout(int turns) {
    m_breakDefBout = turns < 0 ? 0 : turns;
    if (m_breakDefBout > 0) {
        if (m_breakMark) m_breakMark->setBout(m_breakDefBout);
        return;
    }
    m_isBreakDef = false;
    breakDefValue = 1;
    releaseBreakMark();
}

void MonsterCell::resetAttack() {
    if (m_monster) currAttack = m_monster->atk;
}

void MonsterCell::attackAnim() {
    if (!m_monsterImage) return;
    std::weak_ptr<rt::DisplayObject> img = m_monsterImage;
    rt::TweenVars v;
    v.delay = 0.1;
    v.set("scaleX", 1.5).set("scaleY", 1.5).set("y", 135);
    // Holds only the picture, and weakly, so the callback does not depend on the cell. The swing
    // begins at scale 1.2, grows to 1.5 while moving down, then snaps back to rest.
    v.onComplete = [img] {
        if (auto i = img.lock()) {
            i->setScaleX(1);
            i->setScaleY(1);
            i->setY(35);
        }
    };
    m_monsterImage->setScaleX(1.2);
    m_monsterImage->setScaleY(1.2);
    rt::Tween::to(rt::TweenTarget::of(m_monsterImage), 0.2, std::move(v));
}

void MonsterCell::clear() {
    if (m_cdNumber) {
        ObjectPools::storeCNmber(m_cdNumber);
        m_cdNumber = nullptr;
    }
    setIsPoison(false);
    attacking = false;
    isRestore = false;
    // A cell without a parent stops here, which keeps a repeated call from storing it in the pool
    // twice.
    if (!parent()) return;
    parent()->removeChild(this);
    rt::Tween::killTweensOf(rt::TweenTarget::of(self()));
    rt::Tween::killTweensOf(m_barRatio.get());
    // The death fade ends at alpha 0; without this the cell would be invisible when lent again.
    setAlpha(1);
    if (m_monsterImage) {
        rt::Tween::killTweensOf(rt::TweenTarget::of(m_monsterImage));
        m_monsterImage->setBitmapData(nullptr);
        removeChild(m_monsterImage.get());
    }
    if (m_picture) {
        ObjectPools::disposeBitmapData(m_picture);
        m_picture = nullptr;
    }
    removeChild(m_hpBar.get());
    resetTurnState();
    m_monster = nullptr;
    m_currHP = 0;
    m_cd = 0;
    // Storing comes last, so the pool receives a cell that is already emptied and has no running
    // tweens.
    ObjectPools::storeMonsterCell(std::static_pointer_cast<MonsterCell>(self()));
}

}  // namespace velmora
