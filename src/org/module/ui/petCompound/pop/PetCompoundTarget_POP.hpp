#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/petCompound/vo/PetCompoundTarget_POP_VO.hpp"

namespace velmora {

// The first screen of the merge and of the evolution: the owned pets to choose a target from.
// It has no children of its own; each opening hands it to CompoundEvolutionMainController, which
// puts up the title bar, the team strip, the sort button and the grid.
class PetCompoundTarget_POP : public PopUpBase {
public:
    PetCompoundTarget_POP();

    // The last opening's payload; none when it was opened without one (the mode then stays).
    std::shared_ptr<PetCompoundTarget_POP_VO> data;

    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
