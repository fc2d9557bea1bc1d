/*
 * Binds the named parts of the search window and, on each updata(), stores the payload and passes
 * the window itself to FriendAddController.
 */
#include "org/module/ui/socialMain/pop/Friend_add_POP.hpp"

#include "game/controller/social/FriendAddController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

Friend_add_POP::Friend_add_POP() : PopUpBase(PopUpType::Friend_add_POP) {}

const ViewFieldTable& Friend_add_POP::fieldTable() const {
    // Built on the first call and then shared by all instances, which works because it holds
    // pointers to members, not the members' values. It starts from the base class's table, so the
    // base's own parts stay bound as well.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Txt_static1_EB", &Friend_add_POP::Txt_static1_EB)
                                            .field("Txt_static2_EB", &Friend_add_POP::Txt_static2_EB)
                                            .field("Txt_static3_EB", &Friend_add_POP::Txt_static3_EB)
                                            .field("Txt_static4_EB", &Friend_add_POP::Txt_static4_EB)
                                            .field("Txt_static5_EB", &Friend_add_POP::Txt_static5_EB)
                                            .field("Txt_static7_EB", &Friend_add_POP::Txt_static7_EB)
                                            .field("Txt_static_invite_EB", &Friend_add_POP::Txt_static_invite_EB)
                                            .field("Txt_ID_EB", &Friend_add_POP::Txt_ID_EB)
                                            .field("Txt_Name_EB", &Friend_add_POP::Txt_Name_EB)
                                            .field("Txt_ID_input_EB", &Friend_add_POP::Txt_ID_input_EB)
                                            .field("search_DB", &Friend_add_POP::search_DB)
                                            .field("facebook_DB", &Friend_add_POP::facebook_DB)
                                            .field("twitter_DB", &Friend_add_POP::twitter_DB)
                                            .field("Ostrel_DB", &Friend_add_POP::Ostrel_DB);
    return table;
}

void Friend_add_POP::updata(const std::shared_ptr<IVO>& payload) {
    // Null when the payload is null or of another type. It is set before the controller runs, so
    // inil() finds this opening's payload.
    data = std::dynamic_pointer_cast<Friend_add_POP_VO>(payload);
    // shared_from_this() needs the window to be owned by a shared_ptr already.
    FriendAddController::instance().inil(std::static_pointer_cast<Friend_add_POP>(shared_from_this()));
}

}  // namespace velmora
