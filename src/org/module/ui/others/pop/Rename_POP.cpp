/*
 * Binds the rename screen's fields and passes each opening to RenameController, with the payload
 * stored on the screen.
 */
#include "org/module/ui/others/pop/Rename_POP.hpp"

#include "game/controller/others/RenameController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

Rename_POP::Rename_POP() : PopUpBase(PopUpType::Rename_POP) {}

const ViewFieldTable& Rename_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("confirm_DB", &Rename_POP::confirm_DB)
                                            .field("cancel_DB", &Rename_POP::cancel_DB)
                                            .field("Txt_Name_EB", &Rename_POP::Txt_Name_EB)
                                            .field("Txt_static_EB", &Rename_POP::Txt_static_EB);
    return table;
}

void Rename_POP::updata(const std::shared_ptr<IVO>& payload) {
    // The cast gives null for a payload of another type, so data can be null after an opening. It
    // is set first because inil receives the screen, not the payload.
    data = std::dynamic_pointer_cast<Rename_POP_VO>(payload);
    RenameController::instance().inil(std::static_pointer_cast<Rename_POP>(shared_from_this()));
}

}  // namespace velmora
