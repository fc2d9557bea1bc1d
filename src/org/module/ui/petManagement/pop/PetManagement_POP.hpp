#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/petManagement/component/RewardPet_CP.hpp"
#include "org/module/ui/petManagement/vo/PetManagement_POP_VO.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The pet menu, hub of the pet screens: seven buttons (team, merge, evolution, selling, bag,
// gallery, guide) and the reward box. Made once and kept; every arrival on the stage turns its
// input on and hands it to PetManagementController, which labels and wires it.
class PetManagement_POP : public PopUpBase {
public:
    PetManagement_POP();

    std::shared_ptr<rt::MovieClip> team_DB, compound_DB, evolution_DB, sell_DB, bag_DB, collection_DB, guide_DB;
    std::shared_ptr<RewardPet_CP> rewardPet_CP = std::make_shared<RewardPet_CP>();
    // The last opening's payload.
    std::shared_ptr<PetManagement_POP_VO> data;

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;

protected:
    void init() override;
};

}  // namespace velmora
