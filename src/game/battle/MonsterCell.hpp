#pragma once
#include <memory>
#include <vector>

#include "game/data/vo/MonsterVO.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Point.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora::rt {
class Tween;
}

namespace velmora {

class ColorNumber_CP;
class MonsterHPBar;
class SkillState;

// One monster of the current bout on the field: its HP, the damage pending in this turn, its
// defence, countdown, poison, defence break and aim; it animates hits, strikes and death and lays
// the monster's drops. Lent by the pools for one bout.
class MonsterCell : public rt::Sprite {
public:
    MonsterCell();
    ~MonsterCell() override;

    int index = 0;
    int tempHP = 0;
    bool attacking = false;
    int hurtNum = 0;
    int poisonHurt = 0;
    double breakDefValue = 1;
    int currAttack = 0;
    int hpBeforeHurt = 0;
    bool isRestore = false;
    bool isAimed = false;
    std::vector<int> effects;
    std::vector<int> petsArr;

    const std::shared_ptr<MonsterVO>& monster() const { return m_monster; }
    // Prepares the cell for a new bout with the monster.
    void setMonster(const std::shared_ptr<MonsterVO>& vo);

    // One hit: adds the damage after defence to the pending damage and shows its number.
    void hurt(int attack, int colour);
    int calculateHurt(int attack) const;
    int def() const;
    int hurtValue() const { return m_hurtValue; }
    void setHurtValue(int v) { m_hurtValue = v; }
    // The pending damage capped at the HP left.
    int realHurt() const { return m_hurtValue < m_currHP ? m_hurtValue : m_currHP; }
    void showhHurt(int colour, int value = 0);
    // Applies the pending damage: the bar runs down, then a monster at 0 HP dies.
    void reduceHP();
    int currHP() const { return m_currHP; }
    void setCurrHP(int hp);
    // One turn of poison; the handle of the bar's run-down, or null when not poisoned.
    std::shared_ptr<rt::Tween> reducePoisonHurt();

    int cd() const { return m_cd; }
    void setCd(int v);
    bool isPoison() const { return m_isPoison; }
    void setIsPoison(bool on);
    bool isBreakDef() const { return m_isBreakDef; }
    // On: the "shield_break" mark shows (once); off only clears the flag.
    void setIsBreakDef(bool on);
    int breakDefBout() const { return m_breakDefBout; }
    // The defence break's mark while the break lasts (null otherwise).
    const std::shared_ptr<SkillState>& breakMark() const { return m_breakMark; }
    const std::shared_ptr<rt::Bitmap>& poisonMark() const { return m_poisonMark; }
    void setBreakDefBout(int turns);

    void resetAttack();
    void attackAnim();
    // Lays the monster's egg and coin bag, hidden until the battle shows them.
    void dropEgg();
    rt::Point dropLocation() const;
    rt::Point getCenterToGlobel() const;
    // Empties the cell and gives it back to the pool (once, however often it is called).
    void clear();

    // The picture's height (the layout of the row depends on it).
    double pictureHeight() const;
    const std::shared_ptr<rt::Bitmap>& monsterImage() const { return m_monsterImage; }

private:
    void hpComplete();
    void dieAnimation();
    void drawBar(double ratio);
    void resetTurnState();
    void releaseBreakMark();

    std::shared_ptr<MonsterVO> m_monster;
    int m_currHP = 0;
    int m_cd = 0;
    int m_hurtValue = 0;
    bool m_isPoison = false;
    bool m_isBreakDef = false;
    int m_breakDefBout = 0;
    rt::BitmapDataPtr m_picture;
    std::shared_ptr<rt::Bitmap> m_monsterImage;
    // The HP bar above the picture, scaled to the HP left.
    std::shared_ptr<MonsterHPBar> m_hpBar;
    std::shared_ptr<double> m_barRatio = std::make_shared<double>(1);
    std::shared_ptr<ColorNumber_CP> m_cdNumber;
    rt::BitmapDataPtr m_poisonPicture;
    std::shared_ptr<rt::Bitmap> m_poisonMark;
    std::shared_ptr<SkillState> m_breakMark;
};

}  // namespace velmora
