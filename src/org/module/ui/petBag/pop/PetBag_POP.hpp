#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/petBag/vo/PetBag_POP_VO.hpp"

namespace velmora {

// The bag screen ("Reserves"): every owned pet, the free places and the offer of more places in
// one grid under the team strip. Made once and kept; every arrival on the stage hands it to
// BagMainController, which builds the tiles.
class PetBag_POP : public PopUpBase {
public:
    PetBag_POP();

    // The last opening's payload.
    std::shared_ptr<PetBag_POP_VO> data;

    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;

protected:
    void init() override;
};

}  // namespace velmora
