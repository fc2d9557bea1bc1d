/*
 * Binds the team screen's text fields by name, right-aligns the ones that hold values, and passes
 * the screen to TeamMainController on each updata. The field table ties the layout names to the
 * members, and bindView then adjusts those members after the base class has done its part. No
 * totals are worked out here: updata just stores the payload and hands over the screen.
 */
#include "org/module/ui/teamFormation/pop/TeamFormation_POP.hpp"

#include "game/controller/pet/TeamMainController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

TeamFormation_POP::TeamFormation_POP() : PopUpBase(PopUpType::TeamFormation_POP) {}

const ViewFieldTable& TeamFormation_POP::fieldTable() const {
    using T = TeamFormation_POP;
    // Built on the first call and shared by later ones. It extends the base table, so the base
    // class's own fields stay in it.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Txt_HP_EB", &T::Txt_HP_EB)
                                            .field("Txt_COST_EB", &T::Txt_COST_EB)
                                            .field("Txt_RE_EB", &T::Txt_RE_EB)
                                            .field("Txt_ATKR_EB", &T::Txt_ATKR_EB)
                                            .field("Txt_ATKB_EB", &T::Txt_ATKB_EB)
                                            .field("Txt_ATKG_EB", &T::Txt_ATKG_EB)
                                            .field("Txt_ATKL_EB", &T::Txt_ATKL_EB)
                                            .field("Txt_ATKD_EB", &T::Txt_ATKD_EB)
                                            .field("Txt_SKILL_EB", &T::Txt_SKILL_EB)
                                            .field("Txt_DETAIL_EB", &T::Txt_DETAIL_EB)
                                            .field("Txt_static1_EB", &T::Txt_static1_EB)
                                            .field("Txt_static2_EB", &T::Txt_static2_EB)
                                            .field("Txt_static3_EB", &T::Txt_static3_EB)
                                            .field("Txt_static4_EB", &T::Txt_static4_EB)
                                            .field("Txt_static5_EB", &T::Txt_static5_EB)
                                            .field("Txt_static6_EB", &T::Txt_static6_EB)
                                            .field("Txt_static7_EB", &T::Txt_static7_EB)
                                            .field("Txt_static8_EB", &T::Txt_static8_EB)
                                            .field("Txt_static9_EB", &T::Txt_static9_EB)
                                            .field("Txt_leader_EB", &T::Txt_leader_EB);
    return table;
}

void TeamFormation_POP::bindView(const std::shared_ptr<rt::DisplayObjectContainer>& clip, bool all) {
    // The base call has to come first: the loop below works on the field pointers and skips those
    // that are null, so fields set later would miss the alignment.
    PopUpBase::bindView(clip, all);
    // The values grow to the left from their right edge, whatever the layout says.
    for (const auto* field : {&Txt_HP_EB, &Txt_COST_EB, &Txt_RE_EB, &Txt_ATKR_EB, &Txt_ATKB_EB, &Txt_ATKG_EB,
                              &Txt_ATKL_EB, &Txt_ATKD_EB, &Txt_SKILL_EB, &Txt_DETAIL_EB})
        if (*field) {
            // The field's present format is taken and written back with only the alignment
            // changed, so its other settings are kept.
            rt::TextFormat format = (*field)->defaultTextFormat();
            format.align = rt::TextFormatAlign::RIGHT;
            (*field)->setDefaultTextFormat(format);
        }
}

void TeamFormation_POP::updata(const std::shared_ptr<IVO>& payload) {
    // The cast gives null for a null payload or one of another type, so data can be null after any
    // opening. It is replaced on each call, before the controller gets the screen, so nothing of
    // an earlier opening is left in it.
    data = std::dynamic_pointer_cast<TeamFormation_POP_VO>(payload);
    TeamMainController::instance().inil(std::static_pointer_cast<TeamFormation_POP>(shared_from_this()));
}

}  // namespace velmora
