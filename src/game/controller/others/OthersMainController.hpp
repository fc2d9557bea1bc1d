#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The "More" menu controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the "More" menu controller (with the other-menu screens)
class OthersMainController : public Singleton<OthersMainController> {
public:
    explicit OthersMainController(Token) {}
};

}  // namespace velmora
