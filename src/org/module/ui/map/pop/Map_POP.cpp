/*
 * Binds the world map's layout fields, offers two lookups inside the title row, and passes the
 * screen to MapController in init. No map logic is kept here.
 */
#include "org/module/ui/map/pop/Map_POP.hpp"

#include "game/controller/MapController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

Map_POP::Map_POP() : PopUpBase(PopUpType::Map_POP) {}

const ViewFieldTable& Map_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("back_EB", &Map_POP::back_EB)
                                            .field("title_EB", &Map_POP::title_EB)
                                            .field("skyBtn_DB", &Map_POP::skyBtn_DB)
                                            .field("mapPrev_DB", &Map_POP::mapPrev_DB)
                                            .field("mapNext_DB", &Map_POP::mapNext_DB)
                                            .field("stage_PN", &Map_POP::stage_PN);
    return table;
}

std::shared_ptr<rt::TextField> Map_POP::titleField() const {
    // The cast also yields null when a child of that name exists but is not a text field, so
    // callers must test the result.
    return back_EB ? std::dynamic_pointer_cast<rt::TextField>(back_EB->getChildByName("Txt_name_EB")) : nullptr;
}

std::shared_ptr<rt::DisplayObject> Map_POP::backButton() const {
    return back_EB ? back_EB->getChildByName("back_DB") : nullptr;
}

// shared_from_this needs the screen to be owned by a shared_ptr already, so this cannot run from
// the constructor.
void Map_POP::init() { MapController::instance().initialize(std::static_pointer_cast<Map_POP>(shared_from_this())); }

}  // namespace velmora
