#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// A pet screen controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the TeamController with its screen's behaviour (with the pet screens)
class TeamController : public Singleton<TeamController> {
public:
    explicit TeamController(Token) {}
    // Drops the singleton (the game teardown calls it by this name).
    static void destory() { destroy(); }
};

}  // namespace velmora
