#pragma once
#include "org/core/PopUpBase.hpp"

namespace velmora {

// The row of team heads of the battle screen: holds the six head cells the battle controller
// makes (five team pets and the mercenary's pet).
class Head_PN : public PopUpBase {};

}  // namespace velmora
