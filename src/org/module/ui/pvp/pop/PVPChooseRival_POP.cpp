/*
 * Sets up the second arena screen: init binds the shared arena layout, and updata hands the window
 * to its controller, which does the filling.
 */
#include "org/module/ui/pvp/pop/PVPChooseRival_POP.hpp"

#include "game/controller/pvp/PVPChooseRivalController.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"

namespace velmora {

PVPChooseRival_POP::PVPChooseRival_POP() : PopUpBase(PopUpType::PVPChooseRival_POP) {}

const ViewFieldTable& PVPChooseRival_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("scrollBar_DB", &PVPChooseRival_POP::scrollBar_DB)
                                            .field("top_DB", &PVPChooseRival_POP::top_DB)
                                            .field("rivals_DB", &PVPChooseRival_POP::rivals_DB)
                                            .field("log_DB", &PVPChooseRival_POP::log_DB);
    return table;
}

// This replaces the base init rather than extending it, so binding the layout is all that happens
// here.
void PVPChooseRival_POP::init() { bindView(DialogParts::layout("PVPBg_POP_view")); }

// The payload is ignored; the call itself is the signal to fill the screen. The window must
// already be owned by a shared_ptr.
void PVPChooseRival_POP::updata(const std::shared_ptr<IVO>& payload) {
    (void)payload;
    PVPChooseRivalController::instance().init(std::static_pointer_cast<PVPChooseRival_POP>(shared_from_this()));
}

}  // namespace velmora
