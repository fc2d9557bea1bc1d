#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The shop controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the shop controller (with the shop screens)
class ShopMainController : public Singleton<ShopMainController> {
public:
    explicit ShopMainController(Token) {}
    // Offers a refill of energy (1) or arena energy (2) for gems.
    void clickToBuyEnergy(int kind) { (void)kind; }
    // Offers more bag space for gems.
    void onClickBuyBag() {}
};

}  // namespace velmora
