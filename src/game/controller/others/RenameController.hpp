#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The rename controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the rename controller (with the other-menu screens)
class RenameController : public Singleton<RenameController> {
public:
    explicit RenameController(Token) {}
};

}  // namespace velmora
