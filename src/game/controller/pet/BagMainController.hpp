#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// A pet screen controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the BagMainController with its screen's behaviour (with the pet screens)
class BagMainController : public Singleton<BagMainController> {
public:
    explicit BagMainController(Token) {}
};

}  // namespace velmora
