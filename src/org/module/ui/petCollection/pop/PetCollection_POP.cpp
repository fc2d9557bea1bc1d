/*
 * Passes the gallery screen to its controller on init(); the screen must already be owned by a
 * shared_ptr, because shared_from_this() needs one.
 */
#include "org/module/ui/petCollection/pop/PetCollection_POP.hpp"

#include "game/controller/pet/CollectionMainController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

PetCollection_POP::PetCollection_POP() : PopUpBase(PopUpType::PetCollection_POP) { setName("PetCollection_POP"); }

void PetCollection_POP::init() {
    CollectionMainController::instance().init(std::static_pointer_cast<PetCollection_POP>(shared_from_this()));
}

}  // namespace velmora
