#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// A pet screen controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
class PetManagementController : public Singleton<PetManagementController> {
public:
    explicit PetManagementController(Token) {}
};

}  // namespace velmora
