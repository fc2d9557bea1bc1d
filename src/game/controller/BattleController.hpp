#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The battle controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
class BattleController : public Singleton<BattleController> {
public:
    explicit BattleController(Token) {}
    // Stores the running battle in the device store under UID + "_BattleData".
    void saveBattle() {}
    // Clears the battle; the singleton stays.
    void destory() {}
};

}  // namespace velmora
