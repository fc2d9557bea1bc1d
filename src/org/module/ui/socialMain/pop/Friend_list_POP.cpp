/*
 * Adds the refresh button to the bound parts and passes the window to FriendListController on each
 * updata().
 */
#include "org/module/ui/socialMain/pop/Friend_list_POP.hpp"

#include "game/controller/social/FriendListController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

Friend_list_POP::Friend_list_POP() : PopUpBase(PopUpType::Friend_list_POP) {}

const ViewFieldTable& Friend_list_POP::fieldTable() const {
    static const ViewFieldTable table =
        ViewFieldTable::extend(PopUpBase::fieldTable()).field("refreshBtn_DB", &Friend_list_POP::refreshBtn_DB);
    return table;
}

// The payload is ignored, so the window keeps no data of an opening.
void Friend_list_POP::updata(const std::shared_ptr<IVO>&) {
    FriendListController::instance().inil(std::static_pointer_cast<Friend_list_POP>(shared_from_this()));
}

}  // namespace velmora
