#pragma once
#include <variant>

#include "rt/display/ColorMatrixFilter.hpp"
#include "rt/display/ConvolutionFilter.hpp"
#include "rt/display/GlowFilter.hpp"

namespace velmora::rt {

// One entry of a display object's filter list; filters run in list order on a cached copy.
using BitmapFilter = std::variant<GlowFilter, ColorMatrixFilter, ConvolutionFilter>;

}  // namespace velmora::rt
