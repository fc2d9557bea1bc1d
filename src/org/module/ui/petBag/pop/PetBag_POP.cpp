/*
 * Passes the bag screen to its controller on init(), after the base set-up, and keeps the payload
 * of the last updata(), or null if its type differs.
 */
#include "org/module/ui/petBag/pop/PetBag_POP.hpp"

#include "game/controller/pet/BagMainController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

PetBag_POP::PetBag_POP() : PopUpBase(PopUpType::PetBag_POP) {}

void PetBag_POP::init() {
    PopUpBase::init();
    BagMainController::instance().inil(std::static_pointer_cast<PetBag_POP>(shared_from_this()));
}

void PetBag_POP::updata(const std::shared_ptr<IVO>& payload) { data = std::dynamic_pointer_cast<PetBag_POP_VO>(payload); }

}  // namespace velmora
