#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// An arena screen controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the PVPChooseRivalController with its screen's behaviour (with the arena screens)
class PVPChooseRivalController : public Singleton<PVPChooseRivalController> {
public:
    explicit PVPChooseRivalController(Token) {}
};

}  // namespace velmora
