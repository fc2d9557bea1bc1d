/*
 * Builds a coin tile from its layout and makes sure that both of its texts exist once the
 * constructor is done.
 */
#include "org/module/ui/shopMain/component/BuyGoldBg_CP.hpp"

#include "org/module/ui/common/component/DialogParts.hpp"

namespace velmora {

const ViewFieldTable& BuyGoldBg_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Txt_diamond_total_EB", &BuyGoldBg_CP::Txt_diamond_total_EB)
                                            .field("Txt_gold_total_EB", &BuyGoldBg_CP::Txt_gold_total_EB);
    return table;
}

BuyGoldBg_CP::BuyGoldBg_CP() {
    // Virtual calls made during construction resolve to this class, so a subclass's fieldTable
    // would not be used here.
    bindView(DialogParts::layout("BuyGoldBg_CP_view"));
    setName("BuyGoldBg_CP");
    // A layout without the fields still leaves texts to write and read.
    if (!Txt_diamond_total_EB) Txt_diamond_total_EB = std::make_shared<rt::TextField>();
    if (!Txt_gold_total_EB) Txt_gold_total_EB = std::make_shared<rt::TextField>();
}

}  // namespace velmora
