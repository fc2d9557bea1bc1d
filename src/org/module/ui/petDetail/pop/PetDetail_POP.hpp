#pragma once
#include <memory>

#include "org/module/ui/petDetail/pop/PetDetailPage.hpp"
#include "org/module/ui/petDetail/vo/PetDetail_POP_VO.hpp"

namespace velmora {

// The pet detail page laid over the current screen: name, pictures, element, rarity, stars,
// level and experience, HP, attack and heal, both skills and the description. Made once and
// kept; each opening hands it to DetailController, which fills it and closes it on a tap.
class PetDetail_POP : public PetDetailPage {
public:
    PetDetail_POP();

    // The current opening's payload.
    std::shared_ptr<PetDetail_POP_VO> data;

    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
