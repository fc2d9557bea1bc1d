#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/socialMain/vo/SocialMain_POP_VO.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The friends hub: three big buttons to the friend list, the friend search and the invitations,
// with the friend-count reward panel below them. Made once and kept; each opening hands it to
// SocialMainController, which labels, badges and wires the buttons.
class SocialMain_POP : public PopUpBase {
public:
    SocialMain_POP();

    std::shared_ptr<rt::MovieClip> friend_DB, add_DB, confirm_DB;
    // The last opening's payload.
    std::shared_ptr<SocialMain_POP_VO> data;

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
