#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The tall holder of the pet grid (a 487 x 516 window): the clip that receives the items and the scroll bar.
// Bound to PetList_CP_view when it is made; it has no behaviour of its own.
class PetList_CP : public PopUpBase {
public:
    PetList_CP();

    std::shared_ptr<rt::MovieClip> list_DB, scrollBar_DB;
    const ViewFieldTable& fieldTable() const override;
};

}  // namespace velmora
