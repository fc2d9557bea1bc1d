#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/others/vo/OtherMain_POP_VO.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The "More" menu: six labelled buttons (picture news, settings, rename, support mail, clearing
// the device store, the forum) and three more without a label or an action. Made once and kept;
// each opening hands it to OthersMainController, which labels and wires the buttons.
class OtherMain_POP : public PopUpBase {
public:
    OtherMain_POP();

    std::shared_ptr<rt::MovieClip> news_DB, setting_DB, rename_DB, bbs_DB, clear_DB, help_DB, teams_DB, cor_DB,
        homepage_DB;
    // The last opening's payload.
    std::shared_ptr<OtherMain_POP_VO> data;

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
