#pragma once
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Payload of the bag screen: it carries nothing.
struct PetBag_POP_VO : IVO {};

}  // namespace velmora
