#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/shopMain/vo/BuyGold_POP_VO.hpp"

namespace velmora {

// The coin shop: a backdrop only; ShopGoldController puts its back bar and its six tiles on it at
// the first opening and wires them at every opening. Made once and kept.
class BuyGold_POP : public PopUpBase {
public:
    BuyGold_POP();

    // The last opening's payload.
    std::shared_ptr<BuyGold_POP_VO> data;

    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
