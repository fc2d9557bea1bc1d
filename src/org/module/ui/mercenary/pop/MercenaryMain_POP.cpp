/*
 * Passes each opening of the mercenary screen to its controller and, while helpON is set,
 * announces it with two help events.
 */
#include "org/module/ui/mercenary/pop/MercenaryMain_POP.hpp"

#include "game/controller/mercenary/MercenaryMainController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

MercenaryMain_POP::MercenaryMain_POP() : PopUpBase(PopUpType::MercenaryMain_POP) {}

const ViewFieldTable& MercenaryMain_POP::fieldTable() const {
    static const ViewFieldTable table =
        ViewFieldTable::extend(PopUpBase::fieldTable()).field("refreshBtn_DB", &MercenaryMain_POP::refreshBtn_DB);
    return table;
}

void MercenaryMain_POP::updata(const std::shared_ptr<IVO>& payload) {
    // The base takes the payload before the controller is given the screen.
    PopUpBase::updata(payload);
    MercenaryMainController::instance().inil(std::static_pointer_cast<MercenaryMain_POP>(shared_from_this()));
    // The events go out after inil, so their listeners meet a screen the controller has already
    // been given, and the 4 event precedes the 6 event.
    if (PlayerData::instance().helpON) {
        const auto& com = ComController_org::instance();
        AbcDispatcher::dispatchEvent(com.Help_EnterSmallMap4_COM);
        AbcDispatcher::dispatchEvent(com.Help_EnterSmallMap6_COM);
    }
}

}  // namespace velmora
