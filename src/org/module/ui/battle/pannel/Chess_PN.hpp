#pragma once
#include "org/core/PopUpBase.hpp"

namespace velmora {

// The board panel of the battle screen: holds the board the battle controller makes.
class Chess_PN : public PopUpBase {};

}  // namespace velmora
