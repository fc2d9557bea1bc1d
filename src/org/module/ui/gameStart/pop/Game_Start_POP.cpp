/*
 * Chooses the layout by language on each arrival instead of in the constructor, so a language
 * changed in between takes effect at the next one. The layout is bound first, then the base class
 * handles the event, and the controller starts last, so init() receives a screen whose clips are
 * in place. Removal lets the base class finish, then ends the controller and releases the three
 * buttons.
 */
#include "org/module/ui/gameStart/pop/Game_Start_POP.hpp"

#include "game/controller/login/GameStartController.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/utils/ClassUtil.hpp"

namespace velmora {

Game_Start_POP::Game_Start_POP() : PopUpBase(PopUpType::Game_Start_POP) {}

const ViewFieldTable& Game_Start_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Txt_Ver_EB", &Game_Start_POP::Txt_Ver_EB)
                                            .field("confirm_start_DB", &Game_Start_POP::confirm_start_DB)
                                            .field("change_DB", &Game_Start_POP::change_DB)
                                            .field("logout_DB", &Game_Start_POP::logout_DB);
    return table;
}

void Game_Start_POP::addStageEvent(rt::Event* event) {
    const std::string layout = GlobalManagerState::language == "JP" ? "Game_Start_POP_JP_view" : "Game_Start_POP_view";
    // Without a class for the name, or with an object that is not a container, nothing is bound
    // and the fields keep their present values.
    if (auto make = ClassUtil::getClassByLinkage(layout)) {
        if (auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>((*make)())) bindView(clip);
    }
    PopUpBase::addStageEvent(event);
    GameStartController::instance().init(std::static_pointer_cast<Game_Start_POP>(shared_from_this()));
}

void Game_Start_POP::removeStageEvent(rt::Event* event) {
    PopUpBase::removeStageEvent(event);
    GameStartController::destory();
    confirm_start_DB.reset();
    change_DB.reset();
    logout_DB.reset();
}

}  // namespace velmora
