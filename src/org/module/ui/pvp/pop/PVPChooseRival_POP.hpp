#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The second arena screen: the same tabs and rows as the arena screen under a smaller card with only the
// photo switch and a caption, with a back button to the arena. PVPChooseRivalController fills it.
class PVPChooseRival_POP : public PopUpBase {
public:
    PVPChooseRival_POP();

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
