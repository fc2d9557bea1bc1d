#pragma once
#include <memory>
#include <string>

#include "game/data/vo/PetVO.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// One entry of the arena rivals or the top ten.
class PVPRivalVO : public IVO {
public:
    // Fills the entry from [UID, name, ranking, ATK, level, Facebook id, owned-pet row]; values
    // missing at the end leave photo and pet unset.
    void load(const WireValue& row);

    const std::string& UID() const { return m_uid; }
    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    int ranking() const { return m_ranking; }
    int ATK() const { return m_atk; }
    int level() const { return m_level; }
    const std::string& photo() const { return m_photo; }
    const std::shared_ptr<PetVO>& pet() const { return m_pet; }

private:
    std::string m_uid;
    std::string m_name;
    int m_ranking = 0;
    int m_atk = 0;
    int m_level = 0;
    std::string m_photo;
    std::shared_ptr<PetVO> m_pet;
};

}  // namespace velmora
