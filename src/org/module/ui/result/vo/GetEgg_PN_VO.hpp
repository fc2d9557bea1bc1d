#pragma once
#include "org/interfaces/IVO.hpp"

namespace velmora {

// The egg panel's payload: carries nothing.
class GetEgg_PN_VO : public IVO {};

}  // namespace velmora
