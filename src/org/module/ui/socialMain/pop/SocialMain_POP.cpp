/*
 * Binds the hub's three buttons and on each updata() keeps the payload, then starts
 * SocialMainController on the window.
 */
#include "org/module/ui/socialMain/pop/SocialMain_POP.hpp"

#include "game/controller/social/SocialMainController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

SocialMain_POP::SocialMain_POP() : PopUpBase(PopUpType::SocialMain_POP) {}

const ViewFieldTable& SocialMain_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("friend_DB", &SocialMain_POP::friend_DB)
                                            .field("add_DB", &SocialMain_POP::add_DB)
                                            .field("confirm_DB", &SocialMain_POP::confirm_DB);
    return table;
}

void SocialMain_POP::updata(const std::shared_ptr<IVO>& payload) {
    // Comes first so that the controller can read the new payload through the window; a null or
    // differently typed payload leaves data null.
    data = std::dynamic_pointer_cast<SocialMain_POP_VO>(payload);
    SocialMainController::instance().inil(std::static_pointer_cast<SocialMain_POP>(shared_from_this()));
}

}  // namespace velmora
