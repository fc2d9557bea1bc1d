#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// An arena screen controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the PVPPrizesController with its screen's behaviour (with the arena screens)
class PVPPrizesController : public Singleton<PVPPrizesController> {
public:
    explicit PVPPrizesController(Token) {}
};

}  // namespace velmora
