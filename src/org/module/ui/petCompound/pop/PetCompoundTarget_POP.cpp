/*
 * Stores the opening payload and then hands the target choice screen to its controller, in that
 * order so that the controller can read the new payload from the screen.
 */
#include "org/module/ui/petCompound/pop/PetCompoundTarget_POP.hpp"

#include "game/controller/pet/CompoundEvolutionMainController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

PetCompoundTarget_POP::PetCompoundTarget_POP() : PopUpBase(PopUpType::PetCompoundTarget_POP) {}

void PetCompoundTarget_POP::updata(const std::shared_ptr<IVO>& payload) {
    data = std::dynamic_pointer_cast<PetCompoundTarget_POP_VO>(payload);
    CompoundEvolutionMainController::instance().inil(
        std::static_pointer_cast<PetCompoundTarget_POP>(shared_from_this()));
}

}  // namespace velmora
