/*
 * Binds the menu's buttons by layout name and, at each opening, stores the payload and passes the
 * screen to OthersMainController. What the buttons do is decided there, not here.
 */
#include "org/module/ui/others/pop/OtherMain_POP.hpp"

#include "game/controller/others/OthersMainController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

OtherMain_POP::OtherMain_POP() : PopUpBase(PopUpType::OtherMain_POP) {}

const ViewFieldTable& OtherMain_POP::fieldTable() const {
    // Each name must match the layout's own, and a new button needs both a member and an entry
    // here.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("news_DB", &OtherMain_POP::news_DB)
                                            .field("setting_DB", &OtherMain_POP::setting_DB)
                                            .field("rename_DB", &OtherMain_POP::rename_DB)
                                            .field("bbs_DB", &OtherMain_POP::bbs_DB)
                                            .field("clear_DB", &OtherMain_POP::clear_DB)
                                            .field("help_DB", &OtherMain_POP::help_DB)
                                            .field("teams_DB", &OtherMain_POP::teams_DB)
                                            .field("cor_DB", &OtherMain_POP::cor_DB)
                                            .field("homepage_DB", &OtherMain_POP::homepage_DB);
    return table;
}

void OtherMain_POP::updata(const std::shared_ptr<IVO>& payload) {
    // A null payload or one of another type leaves data null, replacing the last opening's value.
    // It is stored before inil so that the controller finds this opening's payload on the screen.
    data = std::dynamic_pointer_cast<OtherMain_POP_VO>(payload);
    OthersMainController::instance().inil(std::static_pointer_cast<OtherMain_POP>(shared_from_this()));
}

}  // namespace velmora
