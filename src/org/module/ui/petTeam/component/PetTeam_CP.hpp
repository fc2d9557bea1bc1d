#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/petTeam/vo/PetTeam_CP_VO.hpp"

namespace velmora {

// The frame of the team strip (the leader tile and four crew tiles laid on it by TeamController),
// bound to PetTeam_CP_view when made. It has no behaviour of its own.
class PetTeam_CP : public PopUpBase {
public:
    PetTeam_CP();

    // The last payload given to updata.
    std::shared_ptr<PetTeam_CP_VO> data;

    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
