#pragma once
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Payload of the pet menu: it carries nothing.
struct PetManagement_POP_VO : IVO {};

}  // namespace velmora
