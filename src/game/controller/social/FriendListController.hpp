#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// A friends screen controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the FriendListController with its screen's behaviour (with the friends screens)
class FriendListController : public Singleton<FriendListController> {
public:
    explicit FriendListController(Token) {}
};

}  // namespace velmora
