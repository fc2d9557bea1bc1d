#pragma once
#include <memory>
#include <optional>

#include "game/data/vo/PetVO.hpp"
#include "game/data/vo/SkillVO.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Point.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

class Blitting;
class ColorNumber_CP;

// One head of the team row (index 0..4 the formation slots, 5 the mercenary): the pet's attack
// gathered in this turn, its damage against an element and the charge of its active skill.
class PlayerPetCell final : public rt::Sprite {
public:
    static constexpr int NUMH = 28;
    static constexpr int JUMPH = 5;

    explicit PlayerPetCell(int index);
    ~PlayerPetCell() override;

    int index() const { return m_index; }
    const std::shared_ptr<PetVO>& petVO() const { return m_petVO; }
    void setPetVO(const std::shared_ptr<PetVO>& pet);
    int currAttack() const { return m_currAttack; }
    void setCurrAttack(int value);
    // The value alone; its number shows at the next setCurrAttack.
    void setCurrAttackValue(int value) { m_currAttack = value; }
    int boutNum() const { return m_boutNum; }
    void setBoutNum(int count);
    int currCD() const { return m_currCD; }
    const std::optional<SkillVO>& skillVO() const { return m_skillVO; }
    bool skillCharged() const { return m_charged; }

    int calculateElementAttack(int targetElement);
    void activeSkill();
    rt::Point getCenterToGlobal() const;
    void clear();

    bool isAttack = false;
    bool attackAll = false;
    int tempAttack = 0;
    int elementAttack = 0;

    const std::shared_ptr<rt::Sprite>& bmSprite() const { return m_bmSprite; }
    const std::shared_ptr<rt::Bitmap>& bitmap() const { return m_bitmap; }
    const std::shared_ptr<ColorNumber_CP>& attackNumber() const { return m_attackNumber; }
    // Where the attack number rests and jumps from (25, 40 in its row; beside the flown picture
    // during the mass effect).
    void setNumberHome(double x, double y) {
        m_numX = x;
        m_numY = y;
    }
    double numberHomeX() const { return m_numX; }
    double numberHomeY() const { return m_numY; }
    // The looping glow while the active skill is charged (null otherwise).
    const std::shared_ptr<Blitting>& skillActive() const { return m_skillActive; }

private:
    int m_index;
    std::shared_ptr<PetVO> m_petVO;
    int m_currAttack = 0;
    int m_boutNum = 0;
    int m_currCD = 0;
    bool m_charged = false;
    std::optional<SkillVO> m_skillVO;
    std::shared_ptr<rt::Sprite> m_bmSprite;
    std::shared_ptr<rt::Bitmap> m_bitmap;
    rt::BitmapDataPtr m_picture;
    std::shared_ptr<ColorNumber_CP> m_attackNumber;
    double m_numX = 25;
    double m_numY = 40;
    std::shared_ptr<Blitting> m_skillActive;
    void removeGlow();
};

}  // namespace velmora
