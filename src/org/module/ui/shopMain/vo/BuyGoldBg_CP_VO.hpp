#pragma once
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Payload of a coin tile (never set by the shop): it carries nothing.
struct BuyGoldBg_CP_VO : IVO {};

}  // namespace velmora
