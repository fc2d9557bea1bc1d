#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// A pet screen controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the DetailController with its screen's behaviour (with the pet screens)
class DetailController : public Singleton<DetailController> {
public:
    explicit DetailController(Token) {}
};

}  // namespace velmora
