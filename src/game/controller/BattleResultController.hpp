#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The battle result controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the battle result controller with rewards, level-ups and drops (with the battle result screens)
class BattleResultController : public Singleton<BattleResultController> {
public:
    explicit BattleResultController(Token) {}
};

}  // namespace velmora
