#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The summon screen controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the summon screen controller (with the summon screens)
class SummonController : public Singleton<SummonController> {
public:
    explicit SummonController(Token) {}
};

}  // namespace velmora
