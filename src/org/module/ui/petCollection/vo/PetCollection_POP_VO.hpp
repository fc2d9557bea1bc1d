#pragma once
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Opening payload of the gallery: a marker without values.
struct PetCollection_POP_VO : IVO {};

}  // namespace velmora
