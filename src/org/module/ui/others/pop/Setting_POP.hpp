#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/others/vo/Setting_POP_VO.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The settings screen: on/off pairs for music, sound effects and reminders, the two language
// buttons and the back button. Made once and kept; each opening hands it to SettingController.
// Whenever it leaves the stage the sound and reminder choices are written to the device store.
class Setting_POP : public PopUpBase {
public:
    Setting_POP();

    std::shared_ptr<rt::MovieClip> return_DB, bgm_ON_DB, bgm_OFF_DB, se_ON_DB, se_OFF_DB, notification_ON_DB,
        notification_OFF_DB, language_EN_DB, language_JP_DB, skill_ON_DB, skill_OFF_DB, pre_ON_DB, pre_OFF_DB;
    std::shared_ptr<rt::TextField> Txt_static1_EB, Txt_static2_EB, Txt_static3_EB, Txt_static4_EB, Txt_static5_EB;
    // The last opening's payload.
    std::shared_ptr<Setting_POP_VO> data;

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;

protected:
    // Clears the dimmed look of the music, effects and reminder buttons.
    void init() override;
    void removeStageEvent(rt::Event* event) override;
};

}  // namespace velmora
