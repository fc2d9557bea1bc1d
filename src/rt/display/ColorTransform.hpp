#pragma once
#include <cstdint>

namespace velmora::rt {

// Per-channel colour change: out = in * multiplier + offset (offsets in 0..255 units), on
// unpremultiplied colour.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0,
                   double ao = 0)
        : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am),
          redOffset(ro), greenOffset(go), blueOffset(bo), alphaOffset(ao) {}

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // True when only alpha is scaled (renders as plain opacity, no pixel work).
    bool isAlphaOnly() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && redOffset == 0 &&
               greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // The solid colour form: multipliers of the colour channels 0, offsets from 0xRRGGBB.
    void setColor(std::uint32_t rgb) {
        redMultiplier = greenMultiplier = blueMultiplier = 0;
        redOffset = (rgb >> 16) & 0xff;
        greenOffset = (rgb >> 8) & 0xff;
        blueOffset = rgb & 0xff;
    }
    std::uint32_t color() const {
        auto c = [](double v) { return static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
        return (c(redOffset) << 16) | (c(greenOffset) << 8) | c(blueOffset);
    }
    // Appends `second`: the result applies this transform first, then `second`.
    void concat(const ColorTransform& second) {
        redOffset = redOffset * second.redMultiplier + second.redOffset;
        greenOffset = greenOffset * second.greenMultiplier + second.greenOffset;
        blueOffset = blueOffset * second.blueMultiplier + second.blueOffset;
        alphaOffset = alphaOffset * second.alphaMultiplier + second.alphaOffset;
        redMultiplier *= second.redMultiplier;
        greenMultiplier *= second.greenMultiplier;
        blueMultiplier *= second.blueMultiplier;
        alphaMultiplier *= second.alphaMultiplier;
    }
    // Applies to one unpremultiplied 0xAARRGGBB colour.
    std::uint32_t apply(std::uint32_t argb) const {
        auto ch = [](double v) {
            return static_cast<std::uint32_t>(v <= 0 ? 0 : v >= 255 ? 255 : v + 0.5);
        };
        double a = (argb >> 24) & 0xff, r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
        return (ch(a * alphaMultiplier + alphaOffset) << 24) | (ch(r * redMultiplier + redOffset) << 16) |
               (ch(g * greenMultiplier + greenOffset) << 8) | ch(b * blueMultiplier + blueOffset);
    }
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace velmora::rt
