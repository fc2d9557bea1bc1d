#pragma once
#include <memory>
#include <string>

#include "game/data/vo/PetVO.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// One arena battle log entry.
class PVPBattleReportVO : public IVO {
public:
    // Fills the entry from a 10-value row [rivalName, isWin, ranking, isActive, Facebook id,
    // level, rivalRank, rivalAtk, rivalUID, owned-pet row].
    void load(const WireValue& row);

    const std::string& rivalName() const { return m_rivalName; }
    bool isWin() const { return m_isWin; }
    int ranking() const { return m_ranking; }
    bool isActive() const { return m_isActive; }
    const std::string& photo() const { return m_photo; }  // empty when no Facebook id
    int level() const { return m_level; }
    int rivalRank() const { return m_rivalRank; }
    int rivalAtk() const { return m_rivalAtk; }
    const std::string& rivalUID() const { return m_rivalUID; }
    const std::shared_ptr<PetVO>& pet() const { return m_pet; }

private:
    std::string m_rivalName;
    bool m_isWin = false;
    int m_ranking = 0;
    bool m_isActive = false;
    std::string m_photo;
    int m_level = 0;
    int m_rivalRank = 0;
    int m_rivalAtk = 0;
    std::string m_rivalUID;
    std::shared_ptr<PetVO> m_pet;
};

}  // namespace velmora
