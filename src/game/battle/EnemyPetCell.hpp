#pragma once
#include <memory>

#include "rt/display/Point.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora::rt {
class Bitmap;
}

namespace velmora {

class MonsterHPBar;
class PetVO;

// One pet of the arena rival: its head behind the wall, a cover over it until the wall before it
// falls, and an HP bar in its element below. Hits of a volley are queued (tempHP) and land together.
class EnemyPetCell : public rt::Sprite {
public:
    explicit EnemyPetCell(int position);
    ~EnemyPetCell() override;

    const std::shared_ptr<PetVO>& petVO() const { return m_petVO; }
    // Shows the pet's head and a full HP bar; currHP and tempHP start at the pet's HP.
    void setPetVO(const std::shared_ptr<PetVO>& pet);
    bool isExpose() const { return m_isExpose; }
    // Covered: the cover shows at full opacity; uncovered: it fades out in 0.5 s.
    void setIsExpose(bool expose);
    int currHP() const { return m_currHP; }
    int position() const { return m_position; }
    rt::Point getCenterToGlobel() const;
    // Queues the damage of one hit and shows its number (the n-th hit of the volley steps aside).
    void hurt(int damage, int element);
    // The queued damage lands: the bar moves in 0.4 s; a cell at 0 HP then fades out in 0.4 s.
    void reduceHP();
    // Off the panel with its pictures released, its pet dropped, ready for the next battle.
    void clear();

    int tempHP = 0;
    int hurtNum = 0;
    bool attacking = false;

private:
    void makeCover();

    int m_position;
    std::shared_ptr<PetVO> m_petVO;
    std::shared_ptr<rt::Bitmap> m_head;
    std::shared_ptr<rt::Bitmap> m_cover;
    std::shared_ptr<MonsterHPBar> m_hpBar;
    int m_currHP = 0;
    int _hurtValue = 0;
    bool m_isExpose = false;
};

}  // namespace velmora
