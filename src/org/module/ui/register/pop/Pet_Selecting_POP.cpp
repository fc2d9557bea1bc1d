/*
 * Connects the first-pet screen to PetSelectingController for as long as it is on the stage.
 * Arrival hands the screen over through inil, and removal calls destory, with the PopUpBase
 * handler going first both times.
 */
#include "org/module/ui/register/pop/Pet_Selecting_POP.hpp"

#include "game/controller/login/PetSelectingController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

Pet_Selecting_POP::Pet_Selecting_POP() : PopUpBase(PopUpType::Pet_Selecting_POP) {}

const ViewFieldTable& Pet_Selecting_POP::fieldTable() const {
    // The chain starts from the table of PopUpBase, so the inherited entries stay in place beside
    // the six added here.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("confirmleft_DB", &Pet_Selecting_POP::confirmleft_DB)
                                            .field("return_DB", &Pet_Selecting_POP::return_DB)
                                            .field("Txt_PetExpain_EB", &Pet_Selecting_POP::Txt_PetExpain_EB)
                                            .field("Txt_static1_EB", &Pet_Selecting_POP::Txt_static1_EB)
                                            .field("Txt_statichint_EB", &Pet_Selecting_POP::Txt_statichint_EB)
                                            .field("Txt_static2_EB", &Pet_Selecting_POP::Txt_static2_EB);
    return table;
}

void Pet_Selecting_POP::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    // The controller receives a shared_ptr that shares ownership with the existing one, not a
    // second owner with its own count.
    PetSelectingController::instance().inil(std::static_pointer_cast<Pet_Selecting_POP>(shared_from_this()));
}

void Pet_Selecting_POP::removeStageEvent(rt::Event* event) {
    PopUpBase::removeStageEvent(event);
    PetSelectingController::destory();
}

}  // namespace velmora
