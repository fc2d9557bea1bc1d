/*
 * Keeps the payload and hands the coin shop to ShopGoldController at each updata. A payload of
 * another type is stored as null.
 */
#include "org/module/ui/shopMain/pop/BuyGold_POP.hpp"

#include "game/controller/shop/ShopGoldController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

BuyGold_POP::BuyGold_POP() : PopUpBase(PopUpType::BuyGold_POP) {}

void BuyGold_POP::updata(const std::shared_ptr<IVO>& payload) {
    data = std::dynamic_pointer_cast<BuyGold_POP_VO>(payload);
    ShopGoldController::instance().inil(std::static_pointer_cast<BuyGold_POP>(shared_from_this()));
}

}  // namespace velmora
