#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/data/vo/PetVO.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// The outcome of a merge as the server gave it, and the one place that writes it into the player's
// pet. The result screen steps through the levels gained (setNextPetInfo); setOwenPetInfo, run as
// the screen is left, steps through whatever is left and writes the final values into the owned
// pet, so the pet ends the same however far the animation got.
class PetCompoundResult_POP_VO : public IVO {
public:
    // A level row: level, HP, attack, recovery, experience that level requires.
    using Row = std::array<int, 5>;

    // The reply is the merge reply without its first slot (the coins): merge kind, shared
    // experience, final experience, skill level, level rows. Missing numbers read as 0, a missing
    // row list as no rows; fractions are cut off.
    PetCompoundResult_POP_VO(std::shared_ptr<PetVO> pet, std::vector<std::shared_ptr<PetVO>> mats,
                             const WireValue& reply);

    const std::shared_ptr<PetVO>& petVO() const { return m_petVO; }
    const std::vector<std::shared_ptr<PetVO>>& mats() const { return m_mats; }
    // A copy of the rows not stepped through yet.
    std::vector<Row> data() const { return m_data; }

    int lvCurrent() const { return m_lvCurrent; }
    int hpCurrent() const { return m_hpCurrent; }
    int atkCurrent() const { return m_atkCurrent; }
    int healCurrent() const { return m_healCurrent; }
    int expTotal() const { return m_expTotal; }
    int skillLV() const { return m_skillLV; }
    double compoundType() const { return m_compoundType; }
    int compoundExp() const { return m_compoundExp; }
    int expCurrent() const { return m_expCurrent; }

    // Takes the first remaining row as the current values; nothing when none remains.
    void setNextPetInfo();
    // Steps through the remaining rows and writes level, skill level, HP, attack, recovery,
    // experience and required experience into the owned pet of the same unique id. A pet the
    // player no longer owns is left alone.
    void setOwenPetInfo();

private:
    std::shared_ptr<PetVO> m_petVO;
    std::vector<std::shared_ptr<PetVO>> m_mats;
    std::vector<Row> m_data;
    int m_lvCurrent = 0, m_hpCurrent = 0, m_atkCurrent = 0, m_healCurrent = 0, m_expTotal = 0;
    int m_skillLV = 0;
    double m_compoundType = 0;
    int m_compoundExp = 0, m_expCurrent = 0;
};

}  // namespace velmora
