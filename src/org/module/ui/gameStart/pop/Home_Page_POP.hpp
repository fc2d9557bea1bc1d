#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The home screen: five large buttons (arena, summon, adventure, dungeon, shop) in one draggable
// bar "buttonBar_DB", topped by the banner box when there are banners. Built anew at each opening
// (the screen manager drops it when it is left); HomePageController fills and wires it.
class Home_Page_POP : public PopUpBase {
public:
    Home_Page_POP();

    std::shared_ptr<rt::MovieClip> pvp_Arena_DB, summon_DB, adventure_DB, dungeon_DB, shop_DB;
    // The banner box (the bar's "newsBox_CP"); null once hideNewsBox took it away.
    std::shared_ptr<rt::MovieClip> newsBox_DB;
    std::shared_ptr<rt::MovieClip> buttonBar_DB;
    bool childrenLookedUp() const { return m_lookedUp; }

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    // Hands the screen to its controller.
    void updata(const std::shared_ptr<IVO>& payload) override;
    // Moves the five buttons up by the banner box's height and takes the box out of the bar.
    void hideNewsBox();

protected:
    void addStageEvent(rt::Event* event) override;
    void removeStageEvent(rt::Event* event) override;

private:
    bool m_lookedUp = false;
};

}  // namespace velmora
