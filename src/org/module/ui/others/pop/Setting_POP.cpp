/*
 * Connects the settings layout to SettingController and saves the choices when the screen leaves
 * the stage. init resets the look of the sound and reminder buttons, updata stores the payload and
 * passes the screen on, and removeStageEvent has the sound and notification managers write their
 * data. The choices themselves live in those managers, so nothing is copied from the buttons on
 * the way out.
 */
#include "org/module/ui/others/pop/Setting_POP.hpp"

#include "game/controller/others/SettingController.hpp"
#include "org/manager/NotificationManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/utils/EffectUtil.hpp"

namespace velmora {

Setting_POP::Setting_POP() : PopUpBase(PopUpType::Setting_POP) {}

const ViewFieldTable& Setting_POP::fieldTable() const {
    // The table also binds the skill and pre pairs and the five static texts; a member left out of
    // it is not tied to the layout by this class.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("return_DB", &Setting_POP::return_DB)
                                            .field("bgm_ON_DB", &Setting_POP::bgm_ON_DB)
                                            .field("bgm_OFF_DB", &Setting_POP::bgm_OFF_DB)
                                            .field("se_ON_DB", &Setting_POP::se_ON_DB)
                                            .field("se_OFF_DB", &Setting_POP::se_OFF_DB)
                                            .field("notification_ON_DB", &Setting_POP::notification_ON_DB)
                                            .field("notification_OFF_DB", &Setting_POP::notification_OFF_DB)
                                            .field("language_EN_DB", &Setting_POP::language_EN_DB)
                                            .field("language_JP_DB", &Setting_POP::language_JP_DB)
                                            .field("skill_ON_DB", &Setting_POP::skill_ON_DB)
                                            .field("skill_OFF_DB", &Setting_POP::skill_OFF_DB)
                                            .field("pre_ON_DB", &Setting_POP::pre_ON_DB)
                                            .field("pre_OFF_DB", &Setting_POP::pre_OFF_DB)
                                            .field("Txt_static1_EB", &Setting_POP::Txt_static1_EB)
                                            .field("Txt_static2_EB", &Setting_POP::Txt_static2_EB)
                                            .field("Txt_static3_EB", &Setting_POP::Txt_static3_EB)
                                            .field("Txt_static4_EB", &Setting_POP::Txt_static4_EB)
                                            .field("Txt_static5_EB", &Setting_POP::Txt_static5_EB);
    return table;
}

void Setting_POP::init() {
    // The list holds the addresses of the members, so no shared_ptr is copied, and a button the
    // layout lacks is skipped. The language, skill and pre buttons are not reset here.
    for (const auto* b : {&bgm_ON_DB, &bgm_OFF_DB, &se_ON_DB, &se_OFF_DB, &notification_ON_DB, &notification_OFF_DB})
        if (*b) EffectUtil::reset(**b);
}

void Setting_POP::updata(const std::shared_ptr<IVO>& payload) {
    // Stored before inil, which gets only the screen and must reach the payload through it; a
    // payload of another type gives null.
    data = std::dynamic_pointer_cast<Setting_POP_VO>(payload);
    SettingController::instance().inil(std::static_pointer_cast<Setting_POP>(shared_from_this()));
}

void Setting_POP::removeStageEvent(rt::Event* event) {
    // The base does its own removal work first; the saving needs only the two managers and none of
    // the screen's fields.
    PopUpBase::removeStageEvent(event);
    // Every way out (back, the hub bar, the back key, a language switch) keeps the choices.
    SoundManager::instance().saveSoundData();
    NotificationManager::instance().saveNotificationData();
}

}  // namespace velmora
