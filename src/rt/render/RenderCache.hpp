#pragma once
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "rt/display/ColorTransform.hpp"
#include "rt/display/Matrix.hpp"
#include "rt/display/Rect.hpp"

namespace velmora::rt {

class BitmapData;

// Per-object pictures the renderer keeps between frames: the filtered / colour-transformed /
// cached rendering of a subtree (in target pixels, reusable while only the translation
// changes), and a colour-transformed copy of a bitmap's picture.
struct RenderCache {
    RenderCache() = default;
    ~RenderCache() {
        if (surface) cairo_surface_destroy(surface);
        if (tinted) cairo_surface_destroy(tinted);
        dropContent();
    }
    void dropContent() {
        if (content) cairo_surface_destroy(content);
        content = nullptr;
        for (const Part& p : contentParts) cairo_surface_destroy(p.surface);
        contentParts.clear();
    }
    RenderCache(const RenderCache&) = delete;
    RenderCache& operator=(const RenderCache&) = delete;

    // Subtree picture.
    cairo_surface_t* surface = nullptr;
    Matrix matrix;             // content -> target transform it was drawn with
    int originX = 0;           // target position of the picture's top-left corner
    int originY = 0;
    std::uint64_t styleVersion = 0;
    bool clipped = false;      // part of the subtree fell outside the target when drawn
    Rect clipDevice;           // the target area it was drawn for (when clipped)

    // Colour-transformed bitmap picture.
    cairo_surface_t* tinted = nullptr;
    const BitmapData* tintSource = nullptr;
    std::uint64_t tintVersion = 0;
    ColorTransform tint;

    // Whether a bitmap's picture has no transparent pixel, and its rows' longest opaque runs
    // (pixel::opaqueRuns), for the picture and version checked.
    const BitmapData* opaqueSource = nullptr;
    std::uint64_t opaqueVersion = 0;
    bool opaque = false;
    std::vector<std::int32_t> opaqueRuns;

    // The part of a bitmap's picture that is not transparent, for the picture and version checked.
    const BitmapData* visibleSource = nullptr;
    std::uint64_t visibleVersion = 0;
    Rect visible;
    // The object's own drawing (a turned or scaled picture, a text) in target pixels, made once
    // the object keeps the same place for two frames, and composited unchanged while nothing
    // about it changes. Key: what was drawn (picture and version, or the content version), the
    // transform, the opacity baked in, the sampling and the target area it was made for.
    cairo_surface_t* content = nullptr;
    const void* contentSource = nullptr;
    std::uint64_t contentVersion = 0;
    Matrix contentMatrix;
    double contentAlpha = 1;
    bool contentSmooth = false;
    Rect contentExtent;
    int contentX = 0;  // target position of the picture's top-left corner
    int contentY = 0;
    // A shape's drawing, kept as what each of its parts (a fill or an outline) lays over the
    // target pixels it touches inside the target area it was drawn for (contentExtent): cairo
    // composites every part as that picture over what lies under it.
    struct Part {
        cairo_surface_t* surface;
        int x, y;          // target position of the picture's top-left corner
        bool opaqueColour;  // cairo lays an opaque colour with its own rounding
    };
    std::vector<Part> contentParts;
    // The target area the object was last drawn into.
    Rect lastDevice;
    // The transform, opacity and content version it was last drawn with, to tell a settled
    // object from a moving or changing one.
    Matrix lastMatrix;
    double lastAlpha = 1;
    std::uint64_t lastVersion = 0;
    bool hasLastMatrix = false;
};

}  // namespace velmora::rt
