/*
 * Connects the pet menu's layout to its controller: the table names the buttons and the nested
 * reward box, init passes the window on, and updata keeps the payload.
 */
#include "org/module/ui/petManagement/pop/PetManagement_POP.hpp"

#include "game/controller/pet/PetManagementController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

PetManagement_POP::PetManagement_POP() : PopUpBase(PopUpType::PetManagement_POP) {}

const ViewFieldTable& PetManagement_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("team_DB", &PetManagement_POP::team_DB)
                                            .field("compound_DB", &PetManagement_POP::compound_DB)
                                            .field("evolution_DB", &PetManagement_POP::evolution_DB)
                                            .field("sell_DB", &PetManagement_POP::sell_DB)
                                            .field("bag_DB", &PetManagement_POP::bag_DB)
                                            .field("collection_DB", &PetManagement_POP::collection_DB)
                                            .field("guide_DB", &PetManagement_POP::guide_DB)
                                            .field("rewardPet_CP", &PetManagement_POP::rewardPet_CP);
    return table;
}

// The base set-up runs first, then input is turned on, and only then does the controller get the
// window. shared_from_this needs a shared_ptr owner, so this cannot run from the constructor.
void PetManagement_POP::init() {
    PopUpBase::init();
    setMouseEnabled(true);
    setMouseChildren(true);
    PetManagementController::instance().init(std::static_pointer_cast<PetManagement_POP>(shared_from_this()));
}

void PetManagement_POP::updata(const std::shared_ptr<IVO>& payload) {
    // A null payload or one of another type leaves data null.
    data = std::dynamic_pointer_cast<PetManagement_POP_VO>(payload);
}

}  // namespace velmora
