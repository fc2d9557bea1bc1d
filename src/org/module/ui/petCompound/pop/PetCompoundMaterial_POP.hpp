#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/petCompound/vo/PetCompoundMaterial_POP_VO.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The pet choice shared by the merge's materials and the sale: a short grid of reserves under
// the team strip with confirm and cancel below it. Made once and kept; each opening hands it, by
// its payload's type, to the controller of that choice ("compound": CompoundThirdController,
// "sell": SellMainController; any other type starts nothing).
class PetCompoundMaterial_POP : public PopUpBase {
public:
    PetCompoundMaterial_POP();

    std::shared_ptr<rt::MovieClip> confirm_DB, cancel_DB, quick_DB;
    // The last opening's payload.
    std::shared_ptr<PetCompoundMaterial_POP_VO> data;

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;

protected:
    void init() override;
};

}  // namespace velmora
