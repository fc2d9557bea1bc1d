#pragma once
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Payload of the coin shop: it carries nothing.
struct BuyGold_POP_VO : IVO {};

}  // namespace velmora
