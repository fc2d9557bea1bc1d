/*
 * Fetches the buttons out of the bar on arrival and leaves filling them to HomePageController,
 * which updata() starts. The lookup is done once per screen, and hideNewsBox() depends on it
 * having succeeded. Leaving the stage ends the controller.
 */
#include "org/module/ui/gameStart/pop/Home_Page_POP.hpp"

#include "game/controller/login/HomePageController.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"

namespace velmora {

Home_Page_POP::Home_Page_POP() : PopUpBase(PopUpType::Home_Page_POP) {}

const ViewFieldTable& Home_Page_POP::fieldTable() const {
    static const ViewFieldTable table =
        ViewFieldTable::extend(PopUpBase::fieldTable()).field("buttonBar_DB", &Home_Page_POP::buttonBar_DB);
    return table;
}

void Home_Page_POP::addStageEvent(rt::Event* event) {
    if (!m_lookedUp) {
        // The screen manager bound the English layout when it made the screen.
        if (GlobalManagerState::language == "JP")
            if (auto jp = DialogParts::layout("Home_Page_POP_JP_view")) bindView(jp);
        if (buttonBar_DB) {
            // Set only when the bar was found, so a screen without one tries again at its next
            // arrival.
            m_lookedUp = true;
            auto take = [&](const char* name) { return DialogParts::clipChild(*buttonBar_DB, name); };
            pvp_Arena_DB = take("pvp_Arena_DB");
            summon_DB = take("summon_DB");
            adventure_DB = take("adventure_DB");
            dungeon_DB = take("dungeon_DB");
            shop_DB = take("shop_DB");
            newsBox_DB = take("newsBox_CP");
        }
    }
    PopUpBase::addStageEvent(event);
}

void Home_Page_POP::updata(const std::shared_ptr<IVO>&) {
    HomePageController::instance().init(std::static_pointer_cast<Home_Page_POP>(shared_from_this()));
}

void Home_Page_POP::hideNewsBox() {
    if (!m_lookedUp || !newsBox_DB) return;
    // Read before the box is removed and released. With a height of 120, a button at y 300 moves
    // to 180.
    const double h = newsBox_DB->height();
    for (const auto* b : {&pvp_Arena_DB, &summon_DB, &adventure_DB, &dungeon_DB, &shop_DB})
        if (*b) (*b)->setY((*b)->y() - h);
    if (auto* p = newsBox_DB->parent()) p->removeChild(newsBox_DB.get());
    // Makes a second call return at the top, so the buttons are not moved up twice.
    newsBox_DB.reset();
}

void Home_Page_POP::removeStageEvent(rt::Event* event) {
    PopUpBase::removeStageEvent(event);
    // updata() may never have run, so the controller is asked for before it is used.
    if (HomePageController::exists()) HomePageController::instance().destroy();
}

}  // namespace velmora
