#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// A pet screen controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the CompoundThirdController with its screen's behaviour (with the pet screens)
class CompoundThirdController : public Singleton<CompoundThirdController> {
public:
    explicit CompoundThirdController(Token) {}
};

}  // namespace velmora
