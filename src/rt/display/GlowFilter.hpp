#pragma once
#include <cstdint>

namespace velmora::rt {

// A blurred halo of one colour around (or, when inner, inside) the object's opaque pixels.
// strength scales the halo's alpha before clamping; knockout hides the object itself.
struct GlowFilter {
    std::uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;  // box-blur passes
    bool inner = false;
    bool knockout = false;
    bool operator==(const GlowFilter&) const = default;
};

}  // namespace velmora::rt
