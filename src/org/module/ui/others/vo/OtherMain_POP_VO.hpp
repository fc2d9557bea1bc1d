#pragma once
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Payload of the "More" menu: it carries nothing.
struct OtherMain_POP_VO : IVO {};

}  // namespace velmora
