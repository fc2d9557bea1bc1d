#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The short holder of the pet grid (a 487 x 444 window): the clip that receives the items and the scroll bar.
// Bound to PetListSmall_CP_view when it is made; it has no behaviour of its own.
class PetListSmall_CP : public PopUpBase {
public:
    PetListSmall_CP();

    std::shared_ptr<rt::MovieClip> list_DB, scrollBar_DB;
    const ViewFieldTable& fieldTable() const override;
};

}  // namespace velmora
