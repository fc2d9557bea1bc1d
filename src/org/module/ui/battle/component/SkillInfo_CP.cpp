/*
 * Fills a small tooltip from a head's skill and puts it on the tip layer. The constructor binds
 * the layout to the text fields, show writes the texts before it attaches the tooltip, and hide
 * detaches it but keeps the object for the next show.
 */
#include "org/module/ui/battle/component/SkillInfo_CP.hpp"

#include <string>

#include "game/battle/PlayerPetCell.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"

namespace velmora {

const ViewFieldTable& SkillInfo_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Txt_skill_name_EB", &SkillInfo_CP::Txt_skill_name_EB)
                                            .field("Txt_skill_desc_EB", &SkillInfo_CP::Txt_skill_desc_EB)
                                            .field("Txt_skill_cd_EB", &SkillInfo_CP::Txt_skill_cd_EB);
    return table;
}

SkillInfo_CP::SkillInfo_CP(Key) {
    bindView(DialogParts::layout("SkillInfo_CP_view"));
    setName("SkillInfo_CP");
    // The tooltip and its children take no mouse input, so it does not get in the way of the head
    // being pressed.
    setMouseEnabled(false);
    setMouseChildren(false);
}

void SkillInfo_CP::show(const PlayerPetCell& head) {
    if (!head.skillVO()) return;
    const SkillVO& skill = *head.skillVO();
    const LanguageManager& lang = LanguageManager::instance();
    // The turns left are the cooldown minus the turns counted so far: 5 and 2 show 3.
    if (Txt_skill_cd_EB)
        Txt_skill_cd_EB->setText(lang.getTextByID("UI_0904_11") + "\xEF\xBC\x9A" +
                                 std::to_string(head.currCD() - head.boutNum()) + lang.getTextByID("UI_0904_07"));
    if (Txt_skill_desc_EB) Txt_skill_desc_EB->setText(skill.description);
    if (Txt_skill_name_EB) Txt_skill_name_EB->setText(skill.name);
    setX(kX);
    setY(kY);
    // The texts are already renewed here, so a tooltip that is up needs no second attaching.
    if (shown()) return;
    if (!GlobalManager::exists() || !GlobalManager::instance().tipLayer) return;
    GlobalManager::instance().tipLayer->addChild(shared_from_this());
}

void SkillInfo_CP::hide() {
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace velmora
