/*
 * Lists the shop's buttons and title for binding, and passes the screen to ShopMainController
 * whenever updata is called. The controller gets the screen alone, and the payload stays in data.
 */
#include "org/module/ui/shopMain/pop/ShopMain_POP.hpp"

#include "game/controller/shop/ShopMainController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

ShopMain_POP::ShopMain_POP() : PopUpBase(PopUpType::ShopMain_POP) {}

const ViewFieldTable& ShopMain_POP::fieldTable() const {
    // A static local, so the chain of field calls runs once however many times the table is asked
    // for.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("purchase_Gems_DB", &ShopMain_POP::purchase_Gems_DB)
                                            .field("buyGold_DB", &ShopMain_POP::buyGold_DB)
                                            .field("buyStamina_DB", &ShopMain_POP::buyStamina_DB)
                                            .field("buyPVPStamina_DB", &ShopMain_POP::buyPVPStamina_DB)
                                            .field("buyBag_DB", &ShopMain_POP::buyBag_DB)
                                            .field("Txt_use_gems_EB", &ShopMain_POP::Txt_use_gems_EB);
    return table;
}

void ShopMain_POP::updata(const std::shared_ptr<IVO>& payload) {
    // Set before the controller is called, so data already belongs to this opening when inil runs.
    data = std::dynamic_pointer_cast<ShopMain_POP_VO>(payload);
    ShopMainController::instance().inil(std::static_pointer_cast<ShopMain_POP>(shared_from_this()));
}

}  // namespace velmora
