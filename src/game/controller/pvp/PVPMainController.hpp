#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// An arena screen controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the PVPMainController with its screen's behaviour (with the arena screens)
class PVPMainController : public Singleton<PVPMainController> {
public:
    explicit PVPMainController(Token) {}
};

}  // namespace velmora
