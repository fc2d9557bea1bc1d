#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/PetVO.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// What the battle end returned, handed to the result screen.
class BattleResultVO : public IVO {
public:
    int money = 0;
    int diamond = 0;
    std::string areaName;
    std::string levelName;
    bool firstPass = false;
    int experience = 0;
    int frindPointAdd = 0;
    int staminaMaxAdd = 0;
    int frindMaxAdd = 0;
    bool isAddFriend = false;
    std::vector<std::shared_ptr<PetVO>> rewardPets;
    std::vector<int> upgradeExpArr;
};

}  // namespace velmora
