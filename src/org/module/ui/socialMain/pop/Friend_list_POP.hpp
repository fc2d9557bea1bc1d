#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The friend list: the photo switch and a card per friend in a three-column grid, with a refresh
// button. Made once and kept; each opening hands it to FriendListController.
class Friend_list_POP : public PopUpBase {
public:
    Friend_list_POP();

    std::shared_ptr<rt::MovieClip> refreshBtn_DB;

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
