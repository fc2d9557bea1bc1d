#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/socialMain/vo/Friend_confirm_POP_VO.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The invitations: a card with a tick per player who asked to be friends, select all / none, and
// accept or refuse the selected ones. Made once and kept; each opening hands it to
// FriendConfirmController, which asks the server for the invitations again.
class Friend_confirm_POP : public PopUpBase {
public:
    Friend_confirm_POP();

    std::shared_ptr<rt::MovieClip> confirm_DB, ignore_DB, select_all_DB, cancel_DB;
    // The last opening's payload.
    std::shared_ptr<Friend_confirm_POP_VO> data;

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
