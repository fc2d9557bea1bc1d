#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// A screen for the arena's prizes: a title bar with a back button to the arena over a scrolling list
// of the prize bands. PVPPrizesController fills it.
class PVPPrizes_POP : public PopUpBase {
public:
    PVPPrizes_POP();

    std::shared_ptr<rt::MovieClip> scrollBar_DB;
    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    // Hands the screen to its controller.
    void updata(const std::shared_ptr<IVO>& payload) override;

protected:
    // Binds the arena's layout afresh at every arrival on the stage.
    void init() override;
};

}  // namespace velmora
