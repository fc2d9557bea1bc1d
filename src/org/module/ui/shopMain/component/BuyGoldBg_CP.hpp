#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/shopMain/vo/BuyGoldBg_CP_VO.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// One coin tile of the coin shop: a gem price and the coins it buys, as texts that are the
// tile's data (the exchange reads them back). Bound to BuyGoldBg_CP_view when made.
class BuyGoldBg_CP : public PopUpBase {
public:
    BuyGoldBg_CP();

    std::shared_ptr<rt::TextField> Txt_diamond_total_EB = std::make_shared<rt::TextField>();
    std::shared_ptr<rt::TextField> Txt_gold_total_EB = std::make_shared<rt::TextField>();
    std::shared_ptr<BuyGoldBg_CP_VO> data;

    const ViewFieldTable& fieldTable() const override;
};

}  // namespace velmora
