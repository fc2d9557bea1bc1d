#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// A pet screen controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the PetListController with its screen's behaviour (with the pet screens)
class PetListController : public Singleton<PetListController> {
public:
    explicit PetListController(Token) {}
};

}  // namespace velmora
