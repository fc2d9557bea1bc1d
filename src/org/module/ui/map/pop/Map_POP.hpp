#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/map/pannel/Stage_PN.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The world map screen: the title row (back_EB with its title Txt_name_EB and its zoom-out
// button back_DB) and the land panel stage_PN. Every arrival on the stage hands the screen to
// the map controller, which builds and runs everything on it.
class Map_POP : public PopUpBase {
public:
    Map_POP();

    std::shared_ptr<rt::MovieClip> back_EB, skyBtn_DB, mapPrev_DB, mapNext_DB;
    std::shared_ptr<rt::TextField> title_EB;
    std::shared_ptr<Stage_PN> stage_PN = std::make_shared<Stage_PN>();
    const ViewFieldTable& fieldTable() const override;

    // The title text and the zoom-out button inside back_EB (null when the layout lacks them).
    std::shared_ptr<rt::TextField> titleField() const;
    std::shared_ptr<rt::DisplayObject> backButton() const;

protected:
    void init() override;
};

}  // namespace velmora
