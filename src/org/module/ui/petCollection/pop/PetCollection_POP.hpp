#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"

namespace velmora {

// The gallery screen: every pet kind as a numbered tile in the grid under the back bar. Made once
// and kept; each arrival on the stage hands it to CollectionMainController, which builds the page.
class PetCollection_POP : public PopUpBase {
public:
    PetCollection_POP();

    // The last opening's payload (none is given).
    std::shared_ptr<IVO> data;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override { data = payload; }

protected:
    void init() override;
};

}  // namespace velmora
