#pragma once
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Payload of a friends component: it carries nothing; the component keeps it and never reads it.
struct Friend_level_CP_VO : IVO {};

}  // namespace velmora
