/*
 * Ties NameInputController to the screen's time on the stage. Arrival passes the screen to the
 * controller, and removal calls the controller's destory. The field table adds two buttons and
 * three texts to those of PopUpBase.
 */
#include "org/module/ui/register/pop/Name_Input_POP.hpp"

#include "game/controller/login/NameInputController.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

Name_Input_POP::Name_Input_POP() : PopUpBase(PopUpType::Name_Input_POP) {}

const ViewFieldTable& Name_Input_POP::fieldTable() const {
    // Built on the first call and shared by all instances, which works because it holds member
    // pointers and not objects.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Txt_static1_EB", &Name_Input_POP::Txt_static1_EB)
                                            .field("Txt_static2_EB", &Name_Input_POP::Txt_static2_EB)
                                            .field("Txt_Name_EB", &Name_Input_POP::Txt_Name_EB)
                                            .field("cancel_DB", &Name_Input_POP::cancel_DB)
                                            .field("confirm_DB", &Name_Input_POP::confirm_DB);
    return table;
}

void Name_Input_POP::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    // Runs after the base class has handled the same event.
    NameInputController::instance().init(std::static_pointer_cast<Name_Input_POP>(shared_from_this()));
}

void Name_Input_POP::removeStageEvent(rt::Event* event) {
    PopUpBase::removeStageEvent(event);
    NameInputController::destory();
}

}  // namespace velmora
