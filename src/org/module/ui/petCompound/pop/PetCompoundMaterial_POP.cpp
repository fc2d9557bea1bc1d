/*
 * Serves two uses with one screen: updata() stores the payload and its type picks the controller
 * that takes over. The screen keeps no choice of its own beyond that payload.
 */
#include "org/module/ui/petCompound/pop/PetCompoundMaterial_POP.hpp"

#include "game/controller/pet/CompoundThirdController.hpp"
#include "game/controller/pet/SellMainController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

PetCompoundMaterial_POP::PetCompoundMaterial_POP() : PopUpBase(PopUpType::PetCompoundMaterial_POP) {}

const ViewFieldTable& PetCompoundMaterial_POP::fieldTable() const {
    // The qualified base call avoids virtual dispatch, which would lead back into this function.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("confirm_DB", &PetCompoundMaterial_POP::confirm_DB)
                                            .field("cancel_DB", &PetCompoundMaterial_POP::cancel_DB)
                                            .field("quick_DB", &PetCompoundMaterial_POP::quick_DB);
    return table;
}

void PetCompoundMaterial_POP::init() {
    PopUpBase::init();
    // The quick pick has no action: hidden at every arrival.
    if (quick_DB) quick_DB->setVisible(false);
}

void PetCompoundMaterial_POP::updata(const std::shared_ptr<IVO>& payload) {
    data = std::dynamic_pointer_cast<PetCompoundMaterial_POP_VO>(payload);
    // A null payload or one of another type stops here, with the previous opening's data already
    // replaced by null.
    if (!data) return;
    auto self = std::static_pointer_cast<PetCompoundMaterial_POP>(shared_from_this());
    // The comparison is exact, so the strings must match those given by the openers, case
    // included.
    if (data->type == "compound")
        CompoundThirdController::instance().inil(self);
    else if (data->type == "sell")
        SellMainController::instance().inil(self);
}

}  // namespace velmora
