/*
 * Maps the layout names of the shared pet detail page to the members that hold its text fields and
 * head clip, on top of the entries PopUpBase already has.
 */
#include "org/module/ui/petDetail/pop/PetDetailPage.hpp"

namespace velmora {

// PetDetail_POP and SummonResult_POP both inherit this table without overriding it, so a field
// added here reaches both pages.
const ViewFieldTable& PetDetailPage::fieldTable() const {
    using P = PetDetailPage;
    // Built on the first call and reused by every page after that. The names are plain strings, so
    // the compiler does not notice when one no longer agrees with the layout; a new field needs
    // both its member in the header and its entry here.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Txt_Name_EB", &P::Txt_Name_EB)
                                            .field("Txt_Pet_LV_EB", &P::Txt_Pet_LV_EB)
                                            .field("Txt_Exp_EB", &P::Txt_Exp_EB)
                                            .field("Txt_HP_EB", &P::Txt_HP_EB)
                                            .field("Txt_ATK_EB", &P::Txt_ATK_EB)
                                            .field("Txt_RE_EB", &P::Txt_RE_EB)
                                            .field("Txt_Skill_Name_EB", &P::Txt_Skill_Name_EB)
                                            .field("Txt_SkillLV_EB", &P::Txt_SkillLV_EB)
                                            .field("Txt_SkillCD_EB", &P::Txt_SkillCD_EB)
                                            .field("Txt_SkillExpain_EB", &P::Txt_SkillExpain_EB)
                                            .field("Txt_LSkill_Name_EB", &P::Txt_LSkill_Name_EB)
                                            .field("Txt_LSkillLV_EB", &P::Txt_LSkillLV_EB)
                                            .field("Txt_LSkillExpain_EB", &P::Txt_LSkillExpain_EB)
                                            .field("Txt_PetExpain_EB", &P::Txt_PetExpain_EB)
                                            .field("Txt_Static_LV_EB", &P::Txt_Static_LV_EB)
                                            .field("Txt_Static_Exp_EB", &P::Txt_Static_Exp_EB)
                                            .field("Txt_Static_HP_EB", &P::Txt_Static_HP_EB)
                                            .field("Txt_Static_Atk_EB", &P::Txt_Static_Atk_EB)
                                            .field("Txt_Static_Heal_EB", &P::Txt_Static_Heal_EB)
                                            .field("Txt_Static_SkillLV_EB", &P::Txt_Static_SkillLV_EB)
                                            .field("Txt_Static_SkillCD_EB", &P::Txt_Static_SkillCD_EB)
                                            .field("Txt_Static_LSkillLV_EB", &P::Txt_Static_LSkillLV_EB)
                                            .field("Txt_Static_Desc_EB", &P::Txt_Static_Desc_EB)
                                            .field("head_DB", &P::head_DB);
    // The reference stays valid because the table is static, and it holds member pointers rather
    // than objects, so one table serves any number of pages.
    return table;
}

}  // namespace velmora
