#pragma once
#include "org/interfaces/IVO.hpp"

namespace velmora {

// The update payload that LoginBox_CP accepts and keeps; it carries nothing and nothing reads it.
class LoginBox_CP_VO : public IVO {};

}  // namespace velmora
