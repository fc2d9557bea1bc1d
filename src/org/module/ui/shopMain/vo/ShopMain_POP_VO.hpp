#pragma once
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Payload of the shop screen: it carries nothing.
struct ShopMain_POP_VO : IVO {};

}  // namespace velmora
