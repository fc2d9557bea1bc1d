#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The title bar with a back button at the top of sub-screens (placed at (0, 170) by its owner,
// which sets the title and wires back_DB). Each time the bar arrives on the stage a title wider
// than its field shrinks 2 points at a time, the field moving 2 px down per step, down to 9 points;
// the smaller size stays for later titles.
class BackBar_CP : public PopUpBase {
public:
    static constexpr double MIN_TITLE_SIZE = 9;

    // Bound to a new BackBar_CP_view.
    BackBar_CP();

    std::shared_ptr<rt::MovieClip> back_DB = std::make_shared<rt::MovieClip>();
    std::shared_ptr<rt::TextField> Txt_name_EB = std::make_shared<rt::TextField>();
    const ViewFieldTable& fieldTable() const override;

protected:
    void addStageEvent(rt::Event* event) override;

private:
    void fitTitle();
};

}  // namespace velmora
