/*
 * Ties the invitation window's four buttons to their fields and hands the window to its controller
 * each time updata() runs.
 */
#include "org/module/ui/socialMain/pop/Friend_confirm_POP.hpp"

#include "game/controller/social/FriendConfirmController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

Friend_confirm_POP::Friend_confirm_POP() : PopUpBase(PopUpType::Friend_confirm_POP) {}

const ViewFieldTable& Friend_confirm_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("confirm_DB", &Friend_confirm_POP::confirm_DB)
                                            .field("ignore_DB", &Friend_confirm_POP::ignore_DB)
                                            .field("select_all_DB", &Friend_confirm_POP::select_all_DB)
                                            .field("cancel_DB", &Friend_confirm_POP::cancel_DB);
    return table;
}

void Friend_confirm_POP::updata(const std::shared_ptr<IVO>& payload) {
    // A payload of another type gives null here, and the controller is still called, since it gets
    // the window and not the payload.
    data = std::dynamic_pointer_cast<Friend_confirm_POP_VO>(payload);
    FriendConfirmController::instance().inil(std::static_pointer_cast<Friend_confirm_POP>(shared_from_this()));
}

}  // namespace velmora
