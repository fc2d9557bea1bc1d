/*
 * Holds one leader skill and its JSON mapping by field name.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace velmora {

// A leader skill.
struct LSkillVO {
    int id = 1;
    std::string name = "大火球";
    std::string description = "攻击全体，造成3倍火焰伤害";
    bool overlap = false;
    std::string skillFun;
    int element = 0;  // -1 any element
    int type = 0;     // LeaderSkillType

    // A key missing from the JSON takes the initial value above, so an entry without id gets 1.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LSkillVO, id, name, description, overlap, skillFun, element, type)
};

}  // namespace velmora
