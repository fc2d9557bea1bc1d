/*
 * Binds the evolution screen's layout names to its members and passes each opening on to
 * EvolutionSecondController. The page keeps the payload in data and does no filling of its own
 * here; updata() stores it first and then hands over the page, so the controller can read it from
 * there.
 */
#include "org/module/ui/petEvolution/pop/PetEvolution_POP.hpp"

#include "game/controller/pet/EvolutionSecondController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

PetEvolution_POP::PetEvolution_POP() : PopUpBase(PopUpType::PetEvolution_POP) {}

// Adds this screen's clips and texts to the entries of PopUpBase. Each entry pairs a layout name
// with a member pointer, so the table is tied to the class and not to one page object.
const ViewFieldTable& PetEvolution_POP::fieldTable() const {
    using T = PetEvolution_POP;
    // Created once, on the first call, and shared from then on. A member that is declared in the
    // header but has no entry here is not part of the table.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("img_DB", &T::img_DB)
                                            .field("targetImg_DB", &T::targetImg_DB)
                                            .field("petSub_DB", &T::petSub_DB)
                                            .field("start_DB", &T::start_DB)
                                            .field("Txt_Name_EB", &T::Txt_Name_EB)
                                            .field("Txt_LV_EB", &T::Txt_LV_EB)
                                            .field("Txt_SLV_EB", &T::Txt_SLV_EB)
                                            .field("Txt_HP_EB", &T::Txt_HP_EB)
                                            .field("Txt_ATK_EB", &T::Txt_ATK_EB)
                                            .field("Txt_RE_EB", &T::Txt_RE_EB)
                                            .field("Txt_EvoName_EB", &T::Txt_EvoName_EB)
                                            .field("Txt_EvoLV_EB", &T::Txt_EvoLV_EB)
                                            .field("Txt_EvoSLV_EB", &T::Txt_EvoSLV_EB)
                                            .field("Txt_EvoHP_EB", &T::Txt_EvoHP_EB)
                                            .field("Txt_EvoATK_EB", &T::Txt_EvoATK_EB)
                                            .field("Txt_EvoRE_EB", &T::Txt_EvoRE_EB)
                                            .field("Txt_static1_EB", &T::Txt_static1_EB)
                                            .field("Txt_static2_EB", &T::Txt_static2_EB)
                                            .field("Txt_static3_EB", &T::Txt_static3_EB)
                                            .field("Txt_static4_EB", &T::Txt_static4_EB)
                                            .field("Txt_static5_EB", &T::Txt_static5_EB)
                                            .field("Txt_static6_EB", &T::Txt_static6_EB)
                                            .field("Txt_static7_EB", &T::Txt_static7_EB)
                                            .field("Txt_static8_EB", &T::Txt_static8_EB)
                                            .field("Txt_static9_EB", &T::Txt_static9_EB)
                                            .field("Txt_static10_EB", &T::Txt_static10_EB)
                                            .field("Txt_GOLD_EB", &T::Txt_GOLD_EB)
                                            .field("Txt_GOLDMax_EB", &T::Txt_GOLDMax_EB);
    return table;
}

// The page must already be owned by a shared_ptr when this runs, because shared_from_this() throws
// otherwise; it cannot be called from the constructor.
void PetEvolution_POP::updata(const std::shared_ptr<IVO>& payload) {
    // The cast gives null for a null payload or one of another type. That replaces the previous
    // opening's payload, so old data does not linger, and the controller is still called.
    data = std::dynamic_pointer_cast<PetEvolution_POP_VO>(payload);
    EvolutionSecondController::instance().inil(std::static_pointer_cast<PetEvolution_POP>(shared_from_this()));
}

}  // namespace velmora
