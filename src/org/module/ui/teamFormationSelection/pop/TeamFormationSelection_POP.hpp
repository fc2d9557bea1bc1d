#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/teamFormationSelection/vo/TeamFormationSelection_POP_VO.hpp"

namespace velmora {

// The slot screen: the team strip with the slot being changed, and the grid of the remove tile,
// the team's pets and the reserves. Made once and kept; each opening hands it to
// TeamSecondController. Whenever it leaves the stage the whole team is sent to the server.
class TeamFormationSelection_POP : public PopUpBase {
public:
    TeamFormationSelection_POP();

    // The last opening's payload: the strip tile of the slot to change.
    std::shared_ptr<TeamFormationSelection_POP_VO> data;

    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;

protected:
    void removeStageEvent(rt::Event* event) override;
};

}  // namespace velmora
