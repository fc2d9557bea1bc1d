/*
 * Links the merge screen's named parts to its members and starts its controller on each updata().
 * The screen itself fills in no values: it stores the payload and hands itself over, and the
 * controller works on the public members.
 */
#include "org/module/ui/petCompound/pop/PetCompoundDetail_POP.hpp"

#include "game/controller/pet/CompoundSecondController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

PetCompoundDetail_POP::PetCompoundDetail_POP() : PopUpBase(PopUpType::PetCompoundDetail_POP) {}

// Pairs each name with the member that holds that part, after the pairs of the base class. A
// further part needs both a member and a row here, with the name and the pointer agreeing.
const ViewFieldTable& PetCompoundDetail_POP::fieldTable() const {
    using T = PetCompoundDetail_POP;
    // Built on the first call and shared by later ones, so the returned reference stays valid. The
    // base call must stay qualified: a plain fieldTable() would be dispatched back to this
    // override while the table is still being built.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("img_DB", &T::img_DB)
                                            .field("petSub_DB", &T::petSub_DB)
                                            .field("expBar_DB", &T::expBar_DB)
                                            .field("add_DB", &T::add_DB)
                                            .field("clear_DB", &T::clear_DB)
                                            .field("start_DB", &T::start_DB)
                                            .field("super_DB", &T::super_DB)
                                            .field("Txt_Name_EB", &T::Txt_Name_EB)
                                            .field("Txt_LV_EB", &T::Txt_LV_EB)
                                            .field("Txt_SLV_EB", &T::Txt_SLV_EB)
                                            .field("Txt_HP_EB", &T::Txt_HP_EB)
                                            .field("Txt_ATK_EB", &T::Txt_ATK_EB)
                                            .field("Txt_RE_EB", &T::Txt_RE_EB)
                                            .field("Txt_EXP_EB", &T::Txt_EXP_EB)
                                            .field("Txt_PRO_EB", &T::Txt_PRO_EB)
                                            .field("Txt_COIN_EB", &T::Txt_COIN_EB)
                                            .field("Txt_static1_EB", &T::Txt_static1_EB)
                                            .field("Txt_static2_EB", &T::Txt_static2_EB)
                                            .field("Txt_static3_EB", &T::Txt_static3_EB)
                                            .field("Txt_static4_EB", &T::Txt_static4_EB)
                                            .field("Txt_static5_EB", &T::Txt_static5_EB)
                                            .field("Txt_static6_EB", &T::Txt_static6_EB)
                                            .field("Txt_static7_EB", &T::Txt_static7_EB)
                                            .field("Txt_static8_EB", &T::Txt_static8_EB);
    return table;
}

void PetCompoundDetail_POP::updata(const std::shared_ptr<IVO>& payload) {
    // Stored before the controller starts, so that it finds this opening's payload and not the
    // previous one. A payload of another type becomes null, and the controller is started all the
    // same.
    data = std::dynamic_pointer_cast<PetCompoundDetail_POP_VO>(payload);
    CompoundSecondController::instance().inil(std::static_pointer_cast<PetCompoundDetail_POP>(shared_from_this()));
}

}  // namespace velmora
