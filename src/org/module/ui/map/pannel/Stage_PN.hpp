#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The land panel of the world map. The map controller fills it, bottom to top: the land picture,
// the area layer (markers and the area arrow), the level layer (banner, rows, level arrow) and
// the paging layer (the two paging buttons).
class Stage_PN : public PopUpBase {
public:
    Stage_PN();

    std::shared_ptr<rt::MovieClip> mask_EB;  // part of the layout, not used
    const ViewFieldTable& fieldTable() const override;
};

}  // namespace velmora
