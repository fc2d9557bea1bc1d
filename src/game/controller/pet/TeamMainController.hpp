#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// A pet screen controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the TeamMainController with its screen's behaviour (with the pet screens)
class TeamMainController : public Singleton<TeamMainController> {
public:
    explicit TeamMainController(Token) {}
    // Drops the singleton (the game teardown calls it by this name).
    static void destory() { destroy(); }
};

}  // namespace velmora
