#pragma once
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Payload of the settings screen: it carries nothing.
struct Setting_POP_VO : IVO {};

}  // namespace velmora
