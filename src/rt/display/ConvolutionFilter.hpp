#pragma once
#include <array>

namespace velmora::rt {

// 3x3 convolution over unpremultiplied colour: out = sum(m * in) / divisor + bias. With
// preserveAlpha the source alpha is kept; otherwise alpha is convolved too. Pixels outside the
// picture count as transparent black.
struct ConvolutionFilter {
    std::array<double, 9> matrix{0, 0, 0, 0, 1, 0, 0, 0, 0};
    double divisor = 1;
    double bias = 0;
    bool preserveAlpha = true;
    bool operator==(const ConvolutionFilter&) const = default;
};

}  // namespace velmora::rt
