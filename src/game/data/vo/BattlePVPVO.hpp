#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/PetVO.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// The opponent of one arena battle.
class BattlePVPVO : public IVO {
public:
    std::string rivalID;
    std::string name;
    int attack = 0;
    int wallDef = 0;  // strength of the wall the team stands behind
    int level = 0;
    std::vector<std::shared_ptr<PetVO>> petTeam;

    // row: [name, attack, wallDef, team rows]; each team row [ID_prefix, UID, lvCurrent,
    // atkCurrent, hpCurrent, healCurrent, skillLV, lskillLV, position, isLeader] becomes a pet
    // completed with its species fields, appended in row order.
    void initVO(const WireValue& row);
    // Empties the team (the arena battle calls it when the battle ends).
    void clear() { petTeam.clear(); }
};

}  // namespace velmora
