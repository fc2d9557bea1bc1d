#pragma once
#include <string>

#include "rt/display/Sprite.hpp"

namespace velmora {

// A pet tile of the pet grid. Bus listeners read the pet's unique id and its team slot
// (0 the leader, 1..4 the others, -1 outside the team); the grid itself arrives with the pet screens.
// placeholder: the pet grid's tile with its picture, frame and badges (with the pet screens)
class BagCell : public rt::Sprite {
public:
    std::string petUID;
    int position = -1;
};

}  // namespace velmora
