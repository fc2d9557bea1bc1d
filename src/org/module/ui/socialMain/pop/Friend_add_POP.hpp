#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/socialMain/vo/Friend_add_POP_VO.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The friend search: the player's account name and id to give to others, the search box by
// player id and the invitation through the social network. Made once and kept; each opening
// hands it to FriendAddController.
class Friend_add_POP : public PopUpBase {
public:
    Friend_add_POP();

    std::shared_ptr<rt::TextField> Txt_static1_EB, Txt_static2_EB, Txt_static3_EB, Txt_static4_EB, Txt_static5_EB,
        Txt_static7_EB, Txt_static_invite_EB, Txt_ID_EB, Txt_Name_EB, Txt_ID_input_EB;
    std::shared_ptr<rt::MovieClip> search_DB, facebook_DB, twitter_DB, Ostrel_DB;
    // The last opening's payload.
    std::shared_ptr<Friend_add_POP_VO> data;

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
