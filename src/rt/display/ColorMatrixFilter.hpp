#pragma once
#include <array>

namespace velmora::rt {

// 4x5 colour matrix on unpremultiplied RGBA (rows R G B A; the fifth column is an offset in
// 0..255 units).
struct ColorMatrixFilter {
    std::array<double, 20> matrix{1, 0, 0, 0, 0,  //
                                  0, 1, 0, 0, 0,  //
                                  0, 0, 1, 0, 0,  //
                                  0, 0, 0, 1, 0};
    bool operator==(const ColorMatrixFilter&) const = default;
};

}  // namespace velmora::rt
