#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// A friends screen controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the FriendAddController with its screen's behaviour (with the friends screens)
class FriendAddController : public Singleton<FriendAddController> {
public:
    explicit FriendAddController(Token) {}
};

}  // namespace velmora
