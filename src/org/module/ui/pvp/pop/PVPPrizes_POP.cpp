/*
 * Gives the prize screen its layout and passes the screen to PVPPrizesController. The payload
 * plays no part in this.
 */
#include "org/module/ui/pvp/pop/PVPPrizes_POP.hpp"

#include "game/controller/pvp/PVPPrizesController.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"

namespace velmora {

PVPPrizes_POP::PVPPrizes_POP() : PopUpBase(PopUpType::PVPPrizes_POP) {}

const ViewFieldTable& PVPPrizes_POP::fieldTable() const {
    static const ViewFieldTable table =
        ViewFieldTable::extend(PopUpBase::fieldTable()).field("scrollBar_DB", &PVPPrizes_POP::scrollBar_DB);
    return table;
}

void PVPPrizes_POP::init() { bindView(DialogParts::layout("PVPBg_POP_view")); }

void PVPPrizes_POP::updata(const std::shared_ptr<IVO>& payload) {
    (void)payload;
    // shared_from_this needs a shared_ptr that already owns the screen, so this can't run on a
    // stack object or from the constructor.
    PVPPrizesController::instance().init(std::static_pointer_cast<PVPPrizes_POP>(shared_from_this()));
}

}  // namespace velmora
