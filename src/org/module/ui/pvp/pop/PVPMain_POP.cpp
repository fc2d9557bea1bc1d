/*
 * Sets up the main arena screen: init binds the layout, and updata passes the window to the
 * controller that fills it.
 */
#include "org/module/ui/pvp/pop/PVPMain_POP.hpp"

#include "game/controller/pvp/PVPMainController.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"

namespace velmora {

PVPMain_POP::PVPMain_POP() : PopUpBase(PopUpType::PVPMain_POP) {}

const ViewFieldTable& PVPMain_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("scrollBar_DB", &PVPMain_POP::scrollBar_DB)
                                            .field("top_DB", &PVPMain_POP::top_DB)
                                            .field("rivals_DB", &PVPMain_POP::rivals_DB)
                                            .field("log_DB", &PVPMain_POP::log_DB);
    return table;
}

// The base init is not called; the view is only bound here, and filling waits for updata.
void PVPMain_POP::init() { bindView(DialogParts::layout("PVPBg_POP_view")); }

// Each call starts the controller again, whatever the payload. shared_from_this needs an existing
// shared_ptr owner.
void PVPMain_POP::updata(const std::shared_ptr<IVO>& payload) {
    (void)payload;
    PVPMainController::instance().init(std::static_pointer_cast<PVPMain_POP>(shared_from_this()));
}

}  // namespace velmora
