#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/shopMain/vo/ShopMain_POP_VO.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The shop screen: the gem button and four buttons that spend gems (coins, energy, arena
// energy, bag space) under the section title. Made once and kept; each opening hands it to
// ShopMainController, which labels and wires the buttons.
class ShopMain_POP : public PopUpBase {
public:
    ShopMain_POP();

    std::shared_ptr<rt::MovieClip> purchase_Gems_DB, buyGold_DB, buyStamina_DB, buyPVPStamina_DB, buyBag_DB;
    std::shared_ptr<rt::TextField> Txt_use_gems_EB;
    // The last opening's payload.
    std::shared_ptr<ShopMain_POP_VO> data;

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
