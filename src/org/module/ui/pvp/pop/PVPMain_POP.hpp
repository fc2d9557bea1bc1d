#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The arena screen: three tabs (rivals, battle log, top ten) over one scrolling list whose first item is
// the player's own card. Made once and kept; PVPMainController fills it at every opening.
class PVPMain_POP final : public PopUpBase {
public:
    PVPMain_POP();

    std::shared_ptr<rt::MovieClip> scrollBar_DB, top_DB, rivals_DB, log_DB;
    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    // Hands the screen to its controller.
    void updata(const std::shared_ptr<IVO>& payload) override;

protected:
    // Binds the arena's layout afresh at every arrival on the stage.
    void init() override;
};

}  // namespace velmora
