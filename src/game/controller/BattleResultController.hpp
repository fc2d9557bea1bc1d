#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The battle result controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
class BattleResultController : public Singleton<BattleResultController> {
public:
    explicit BattleResultController(Token) {}
};

}  // namespace velmora
