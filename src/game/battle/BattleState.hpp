#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The battle's state register: the code that the battle controller's per-frame handler reads,
// and whether active skills are offered. The values live in one registered instance, so a world
// reset puts them back to 0 and true.
class BattleState : public Singleton<BattleState> {
public:
    explicit BattleState(Token) {}

    static constexpr int CHECK_MATCHING = 10;
    static constexpr int CHECK_FADE = 11;
    static constexpr int REMOVE_BLOCKS = 12;
    static constexpr int FADEING_WAIT = 13;
    static constexpr int FALL_BLOCKS_WAIT = 14;
    static constexpr int REFRESH_BLOCKS = 15;
    static constexpr int MASS_EFFECT = 16;
    static constexpr int MASS_EFFECT_WAIT = 17;
    static constexpr int RESET_MASS_WAIT = 18;
    static constexpr int REMOVE_COMBO = 20;
    static constexpr int FADING_COMBO_WAIT = 21;
    static constexpr int MISSLE_TO_MONSTERS = 22;
    static constexpr int MISSLE_WAIT = 23;
    static constexpr int ATTACK_MONSTERS = 24;
    static constexpr int ATTACK_MONSTER_WAIT = 25;
    static constexpr int FIX_ATTACK = 26;
    static constexpr int FIX_ATTACK_WAIT = 27;
    static constexpr int HEAL_WAIT = 28;
    static constexpr int MONSTER_ATTACK = 30;
    static constexpr int REMOVE_DROP_WAIT = 34;
    static constexpr int CHECK_NEXT_BOUT = 35;
    static constexpr int ENTER_NEXT_BOUT = 36;
    static constexpr int BATTLE_FINISH = 40;
    static constexpr int BATTLE_FAIL = 41;
    static constexpr int FAIL_FALL_WAIT = 42;
    static constexpr int BATTLE_FAIL_WAIT = 43;
    static constexpr int GAME_OVER = 45;
    static constexpr int WAITING_FOR_INPUT = 50;
    static constexpr int WAITING = 51;
    static constexpr int CHECK_ATTACK_BOUT = 53;

    static int currState() { return instance().m_currState; }
    static void setCurrState(int code) { instance().m_currState = code; }
    static bool EnableSkill() { return instance().m_enableSkill; }
    static void setEnableSkill(bool on) { instance().m_enableSkill = on; }

private:
    int m_currState = 0;
    bool m_enableSkill = true;
};

}  // namespace velmora
