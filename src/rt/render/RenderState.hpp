#pragma once
#include "rt/display/ColorTransform.hpp"
#include "rt/display/Matrix.hpp"

namespace velmora::rt {

// What the renderer passes to DisplayObject::drawContent. The cairo context already holds the
// object's transform; `matrix` is the same transform (local -> target pixels) for code that
// wants to snap or pick a resolution. Objects whose appliesAlpha() is true multiply their
// drawing by `alpha`; the colour transform has already been dealt with by the renderer and is
// given for information.
struct RenderState {
    double alpha = 1.0;
    ColorTransform colorTransform;
    Matrix matrix;
    bool smoothing = true;
};

}  // namespace velmora::rt
