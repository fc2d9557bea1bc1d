#pragma once
#include <memory>
#include <string>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The fields of the pet detail page's layout (name, values, skills, description, head icon),
// bound by every screen that shows that layout.
class PetDetailPage : public PopUpBase {
public:
    explicit PetDetailPage(std::string type) : PopUpBase(std::move(type)) {}

    std::shared_ptr<rt::TextField> Txt_Name_EB, Txt_Pet_LV_EB, Txt_Exp_EB, Txt_HP_EB, Txt_ATK_EB, Txt_RE_EB,
        Txt_Skill_Name_EB, Txt_SkillLV_EB, Txt_SkillCD_EB, Txt_SkillExpain_EB, Txt_LSkill_Name_EB, Txt_LSkillLV_EB,
        Txt_LSkillExpain_EB, Txt_PetExpain_EB;
    std::shared_ptr<rt::TextField> Txt_Static_LV_EB, Txt_Static_Exp_EB, Txt_Static_HP_EB, Txt_Static_Atk_EB,
        Txt_Static_Heal_EB, Txt_Static_SkillLV_EB, Txt_Static_SkillCD_EB, Txt_Static_LSkillLV_EB, Txt_Static_Desc_EB;
    std::shared_ptr<rt::MovieClip> head_DB;

    const ViewFieldTable& fieldTable() const override;
};

}  // namespace velmora
