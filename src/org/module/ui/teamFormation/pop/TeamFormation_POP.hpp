#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/teamFormation/vo/TeamFormation_POP_VO.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The team screen: the team's totals (HP, team power, heal, attack per element) and the leader's
// leader skill, under the team strip. Made once and kept; each opening hands it to
// TeamMainController, which fills it.
class TeamFormation_POP : public PopUpBase {
public:
    TeamFormation_POP();

    // Values, right-aligned so that they grow to the left.
    std::shared_ptr<rt::TextField> Txt_HP_EB, Txt_COST_EB, Txt_RE_EB, Txt_ATKR_EB, Txt_ATKB_EB, Txt_ATKG_EB,
        Txt_ATKL_EB, Txt_ATKD_EB, Txt_SKILL_EB, Txt_DETAIL_EB;
    // Labels: a heading, HP, attack, heal and the five elements.
    std::shared_ptr<rt::TextField> Txt_static1_EB, Txt_static2_EB, Txt_static3_EB, Txt_static4_EB, Txt_static5_EB,
        Txt_static6_EB, Txt_static7_EB, Txt_static8_EB, Txt_static9_EB;
    // The caption over the leader skill.
    std::shared_ptr<rt::TextField> Txt_leader_EB;
    // The last opening's payload.
    std::shared_ptr<TeamFormation_POP_VO> data;

    const ViewFieldTable& fieldTable() const override;
    void bindView(const std::shared_ptr<rt::DisplayObjectContainer>& clip, bool all = false) override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
