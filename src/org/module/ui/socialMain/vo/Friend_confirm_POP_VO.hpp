#pragma once
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Payload of a friends screen: it carries nothing; the screen keeps it and never reads it.
struct Friend_confirm_POP_VO : IVO {};

}  // namespace velmora
