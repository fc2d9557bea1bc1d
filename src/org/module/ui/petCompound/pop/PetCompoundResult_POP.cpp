/*
 * Prepares the merge result screen in two separate steps. On init() it sets up its own title bar,
 * made once and used again; on updata() it stores the merge record and passes it with itself to
 * the controller. The counting up of values is not done here: the record holds the current values
 * and the remaining rows.
 */
#include "org/module/ui/petCompound/pop/PetCompoundResult_POP.hpp"

#include "game/controller/pet/CompoundResultController.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"

namespace velmora {

PetCompoundResult_POP::PetCompoundResult_POP() : PopUpBase(PopUpType::PetCompoundResult_POP) {}

const ViewFieldTable& PetCompoundResult_POP::fieldTable() const {
    using T = PetCompoundResult_POP;
    // Made once for the class and then shared. Naming PopUpBase in the call selects the base
    // version; an unqualified call would enter this override again before the table exists.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("img_DB", &T::img_DB)
                                            .field("expBar_DB", &T::expBar_DB)
                                            .field("Txt_Name_EB", &T::Txt_Name_EB)
                                            .field("Txt_LV_EB", &T::Txt_LV_EB)
                                            .field("Txt_SLV_EB", &T::Txt_SLV_EB)
                                            .field("Txt_HP_EB", &T::Txt_HP_EB)
                                            .field("Txt_ATK_EB", &T::Txt_ATK_EB)
                                            .field("Txt_RE_EB", &T::Txt_RE_EB)
                                            .field("Txt_EXP_EB", &T::Txt_EXP_EB)
                                            .field("Txt_CEXP_EB", &T::Txt_CEXP_EB)
                                            .field("Txt_LVplus_EB", &T::Txt_LVplus_EB)
                                            .field("Txt_SLVplus_EB", &T::Txt_SLVplus_EB)
                                            .field("Txt_HPplus_EB", &T::Txt_HPplus_EB)
                                            .field("Txt_ATKplus_EB", &T::Txt_ATKplus_EB)
                                            .field("Txt_REplus_EB", &T::Txt_REplus_EB)
                                            .field("Txt_static1_EB", &T::Txt_static1_EB)
                                            .field("Txt_static2_EB", &T::Txt_static2_EB)
                                            .field("Txt_static3_EB", &T::Txt_static3_EB)
                                            .field("Txt_static4_EB", &T::Txt_static4_EB)
                                            .field("Txt_static5_EB", &T::Txt_static5_EB)
                                            .field("Txt_static6_EB", &T::Txt_static6_EB)
                                            .field("Txt_static7_EB", &T::Txt_static7_EB);
    return table;
}

void PetCompoundResult_POP::init() {
    PopUpBase::init();
    // Only the making and placing happen once; the lines after this block run at every init().
    if (!m_backBar) {
        m_backBar = std::make_shared<BackBar_CP>();
        m_backBar->setName("backBar");
        m_backBar->setX(0);
        m_backBar->setY(170);
    }
    // Read anew each time, so a kept bar shows the text the language manager gives now, not the
    // one from its first use.
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getValueById("MENU_PET_06"));
    m_backBar->back_DB->setVisible(false);
    // The bar may still be a child from an earlier arrival, in which case it is left at its place
    // among the children.
    if (!contains(m_backBar.get())) addChild(m_backBar);
}

// A payload that is not a merge record gives null, and the controller then receives null as its
// second argument. The record is shared with the controller, not copied, so rows stepped through
// there are also gone from data.
void PetCompoundResult_POP::updata(const std::shared_ptr<IVO>& payload) {
    data = std::dynamic_pointer_cast<PetCompoundResult_POP_VO>(payload);
    CompoundResultController::instance().init(std::static_pointer_cast<PetCompoundResult_POP>(shared_from_this()),
                                              data);
}

}  // namespace velmora
