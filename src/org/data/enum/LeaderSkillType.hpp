#pragma once

namespace velmora {

// Kinds of leader skill (the `type` of a leader-skill record).
struct LeaderSkillType {
    static constexpr int ADD_ATTACK = 1;
    static constexpr int REDUCE_DAMAGE = 2;
    static constexpr int HEALING = 3;
    static constexpr int ATTACK_BOUT = 4;
    static constexpr int RELIVE = 5;
    static constexpr int DELAY = 6;
    static constexpr int ADD_HP_MAX = 7;
    static constexpr int PROTECT_HP_7 = 8;
    static constexpr int PROTECT_HP_5 = 9;
    static constexpr int ADD_MONEY = 20;
};

}  // namespace velmora
