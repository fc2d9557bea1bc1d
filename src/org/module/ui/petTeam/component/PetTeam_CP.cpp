/*
 * Binds the team strip's frame to its layout and keeps the last payload, null if its type differs.
 */
#include "org/module/ui/petTeam/component/PetTeam_CP.hpp"

#include "org/module/ui/common/component/DialogParts.hpp"

namespace velmora {

PetTeam_CP::PetTeam_CP() {
    bindView(DialogParts::layout("PetTeam_CP_view"));
    setName("PetTeam_CP");
}

void PetTeam_CP::updata(const std::shared_ptr<IVO>& payload) { data = std::dynamic_pointer_cast<PetTeam_CP_VO>(payload); }

}  // namespace velmora
