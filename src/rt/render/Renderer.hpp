#pragma once
#include <cairo.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "rt/display/ColorTransform.hpp"
#include "rt/display/Matrix.hpp"
#include "rt/display/Rect.hpp"
#include "rt/render/RenderState.hpp"

namespace velmora::rt {

class Bitmap;
class DisplayObject;
namespace pixel {
struct OpaqueCover;
}
class Stage;

// Composites a display tree into a cairo ARGB32 image surface (640x960 by default). The window,
// headless screenshots and BitmapData::draw all go through drawTree. A frame redraws only the
// union of what changed since the last one (old and new bounds of objects moved, turned, faded,
// restyled, added or removed, of changed content and of cached subtrees with a change inside),
// clipped to it; a frame in which nothing shown changed draws nothing and keeps the surface.
class Renderer {
public:
    explicit Renderer(int width = 640, int height = 960);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Redraws what changed on the stage since the last call (everything for another stage).
    void render(Stage& stage);
    // Forces the next render() to redraw everything.
    void invalidateAll() { m_forceRedraw = true; }
    // The image (ARGB32, premultiplied). Valid for the renderer's lifetime.
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool writePng(const std::filesystem::path& path) const;
    // Frames drawn and frames skipped because nothing shown changed.
    std::uint64_t framesDrawn() const { return m_drawn; }
    std::uint64_t framesSkipped() const { return m_skipped; }
    // Pixels the last drawn frame redrew.
    std::uint64_t lastFramePixels() const { return m_lastPixels; }

    // Draws `root` into cr through `base` (maps root's parent space to cr's device space, or
    // root's own space when ownTransform is false), with extra alpha / colour transform / clip
    // (device space). The stage, headless screenshots and BitmapData::draw all use this.
    static void drawTree(cairo_t* cr, DisplayObject& root, const Matrix& base, double alpha = 1.0,
                         const ColorTransform* ct = nullptr, const std::optional<Rect>& clip = std::nullopt,
                         bool smoothing = true, bool ownTransform = true);

private:
    // drawTree with an opaque `backdrop` picture known to cover all of `clip` (copied rather than
    // blended, except inside `backdropHidden`, which opaque pictures drawn later cover); a stage
    // frame skips subtrees whose drawn bounds miss the clip and makes cached pictures for the
    // whole target.
    static void drawTreeImpl(cairo_t* cr, DisplayObject& root, const Matrix& base, double alpha,
                             const ColorTransform* ct, const std::optional<Rect>& clip, bool smoothing,
                             bool ownTransform, const Bitmap* backdrop, bool stageFrame,
                             const std::vector<pixel::OpaqueCover>* backdropHidden);

    cairo_surface_t* m_surface = nullptr;
    int m_width;
    int m_height;
    const Stage* m_lastStage = nullptr;
    std::uint64_t m_lastVersion = 0;
    bool m_forceRedraw = true;
    std::uint64_t m_drawn = 0;
    std::uint64_t m_skipped = 0;
    std::uint64_t m_lastPixels = 0;
};

}  // namespace velmora::rt
