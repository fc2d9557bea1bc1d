#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/socialMain/vo/Friend_level_CP_VO.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The level panel inside a player card: the lent pet's level and the player's rank.
class Friend_level_CP : public PopUpBase {
public:
    Friend_level_CP() { setName("PN"); }

    std::shared_ptr<rt::TextField> Txt_rank_EB, Txt_level_EB;
    // The last payload given (never read).
    std::shared_ptr<Friend_level_CP_VO> data;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override {
        data = std::dynamic_pointer_cast<Friend_level_CP_VO>(payload);
    }
    const ViewFieldTable& fieldTable() const override {
        static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                                .field("Txt_rank_EB", &Friend_level_CP::Txt_rank_EB)
                                                .field("Txt_level_EB", &Friend_level_CP::Txt_level_EB);
        return table;
    }
};

}  // namespace velmora
