/*
 * Stores each opening's payload and hands the page to DetailController.
 */
#include "org/module/ui/petDetail/pop/PetDetail_POP.hpp"

#include "game/controller/pet/DetailController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

PetDetail_POP::PetDetail_POP() : PetDetailPage(PopUpType::PetDetail_POP) { setName("PetDetail_POP"); }

void PetDetail_POP::updata(const std::shared_ptr<IVO>& payload) {
    // A null payload or one of another type leaves data null, and the controller is called all the
    // same.
    data = std::dynamic_pointer_cast<PetDetail_POP_VO>(payload);
    DetailController::instance().inil(std::static_pointer_cast<PetDetail_POP>(shared_from_this()));
}

}  // namespace velmora
