#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "org/interfaces/IVO.hpp"

namespace velmora {

// An active skill. The name and description defaults are placeholders every row replaces.
struct SkillVO : public IVO {
    int id = 1;
    std::string name = "大火球";
    std::string description = "攻击全体，造成3倍火焰伤害";
    int initLevel = 1;
    int levelMax = 10;
    int cd = 3;  // skill wait in turns
    bool overlap = false;
    bool useMore = true;
    std::string skillFun;  // routine the battle runs by name
    int type = 0;
    double addition = -1;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SkillVO, id, name, description, initLevel, levelMax, cd, overlap,
                                                useMore, skillFun, type, addition)
};

}  // namespace velmora
