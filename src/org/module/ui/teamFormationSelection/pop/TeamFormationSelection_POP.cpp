#include "org/module/ui/teamFormationSelection/pop/TeamFormationSelection_POP.hpp"

#include "game/controller/pet/TeamSecondController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

TeamFormationSelection_POP::TeamFormationSelection_POP() : PopUpBase(PopUpType::TeamFormationSelection_POP) {}

void TeamFormationSelection_POP::updata(const std::shared_ptr<IVO>& payload) {
    data = std::dynamic_pointer_cast<TeamFormationSelection_POP_VO>(payload);
    TeamSecondController::instance().inil(std::static_pointer_cast<TeamFormationSelection_POP>(shared_from_this()));
}

void TeamFormationSelection_POP::removeStageEvent(rt::Event* event) {
    PopUpBase::removeStageEvent(event);
    // However the screen is left (back bar, back key, hub bar), the server learns the team.
    TeamSecondController::savePositions();
}

}  // namespace velmora
