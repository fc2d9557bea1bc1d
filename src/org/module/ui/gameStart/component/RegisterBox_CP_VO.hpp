#pragma once
#include "org/interfaces/IVO.hpp"

namespace velmora {

// The update payload that RegisterBox_CP accepts and keeps; it carries nothing and nothing reads it.
class RegisterBox_CP_VO : public IVO {};

}  // namespace velmora
