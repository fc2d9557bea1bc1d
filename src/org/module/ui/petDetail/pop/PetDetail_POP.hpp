#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/petDetail/vo/PetDetail_POP_VO.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The pet detail page laid over the current screen: name, pictures, element, rarity, stars,
// level and experience, HP, attack and heal, both skills and the description. Made once and
// kept; each opening hands it to DetailController, which fills it and closes it on a tap.
class PetDetail_POP : public PopUpBase {
public:
    PetDetail_POP();

    std::shared_ptr<rt::TextField> Txt_Name_EB, Txt_Pet_LV_EB, Txt_Exp_EB, Txt_HP_EB, Txt_ATK_EB, Txt_RE_EB,
        Txt_Skill_Name_EB, Txt_SkillLV_EB, Txt_SkillCD_EB, Txt_SkillExpain_EB, Txt_LSkill_Name_EB, Txt_LSkillLV_EB,
        Txt_LSkillExpain_EB, Txt_PetExpain_EB;
    std::shared_ptr<rt::TextField> Txt_Static_LV_EB, Txt_Static_Exp_EB, Txt_Static_HP_EB, Txt_Static_Atk_EB,
        Txt_Static_Heal_EB, Txt_Static_SkillLV_EB, Txt_Static_SkillCD_EB, Txt_Static_LSkillLV_EB, Txt_Static_Desc_EB;
    std::shared_ptr<rt::MovieClip> head_DB;
    // The current opening's payload.
    std::shared_ptr<PetDetail_POP_VO> data;

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
