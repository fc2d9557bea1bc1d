#pragma once
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Payload of the rename screen: it carries nothing.
struct Rename_POP_VO : IVO {};

}  // namespace velmora
