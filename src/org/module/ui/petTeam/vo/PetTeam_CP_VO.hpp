#pragma once
#include "org/interfaces/IVO.hpp"

namespace velmora {

// The team strip's payload: a marker with no values.
struct PetTeam_CP_VO : IVO {};

}  // namespace velmora
