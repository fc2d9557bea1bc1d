#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The coin shop controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the coin shop controller (with the shop screens)
class ShopGoldController : public Singleton<ShopGoldController> {
public:
    explicit ShopGoldController(Token) {}
    // Drops the singleton (the game teardown calls it by this name).
    static void destory() { destroy(); }
};

}  // namespace velmora
