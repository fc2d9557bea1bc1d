#include "rt/render/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "rt/display/Bitmap.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/PixelOps.hpp"
#include "rt/render/PngFile.hpp"
#include "rt/render/RenderCache.hpp"
#include "rt/render/RenderState.hpp"
#include "rt/text/TextField.hpp"

namespace velmora::rt {
namespace {

struct Ctx {
    cairo_t* cr;
    Rect device;  // pixels of the target that may be drawn (the clip, when `direct`)
    bool smoothing;
    // Pictures may be written straight into `target` (no group pushed, the clip is `device`).
    cairo_surface_t* target = nullptr;
    bool direct = false;
    // An opaque picture known to cover every pixel that may be drawn: copied, not blended.
    const DisplayObject* backdrop = nullptr;
    // The target's pixels under the clip rectangles of the tree (`device` without the area a
    // partial redraw is limited to): cached pictures are made for this, so they stay reusable.
    Rect extent;
    // Subtrees whose drawn bounds (kept by the stage renderer) miss `device` are skipped.
    bool cull = false;
    // Parts of `device` that opaque pictures drawn later cover whole: the backdrop is not copied
    // there.
    const std::vector<pixel::OpaqueCover>* hidden = nullptr;
};

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

bool isWhole(double v) { return v == std::floor(v); }

bool isPlainTranslation(const Matrix& m) {
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && isWhole(m.tx) && isWhole(m.ty);
}

bool isWholeRect(const Rect& r) { return isWhole(r.x) && isWhole(r.y) && isWhole(r.width) && isWhole(r.height); }

Rect roundOut(const Rect& r) {
    if (r.isEmpty()) return {};
    const double x0 = std::floor(r.x), y0 = std::floor(r.y);
    return Rect(x0, y0, std::ceil(r.right()) - x0, std::ceil(r.bottom()) - y0);
}

Matrix scrollShift(const DisplayObject& node) {
    if (!node.scrollRect()) return {};
    return Matrix(1, 0, 0, 1, -node.scrollRect()->x, -node.scrollRect()->y);
}

void renderNode(Ctx& ctx, DisplayObject& node, const Matrix& parentToDevice, double alpha, bool ownTransform);

// Paints a picture at the current transform, resampling only when needed.
void paintPicture(cairo_t* cr, cairo_surface_t* s, const Matrix& m, double alpha, bool smooth) {
    cairo_set_source_surface(cr, s, 0, 0);
    bool exact = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && isWhole(m.tx) && isWhole(m.ty);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             exact ? CAIRO_FILTER_NEAREST : smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_FAST);
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
}

// A bitmap under a colour transform: a transformed copy of its picture, kept until the
// picture or the transform changes.
void drawTintedBitmap(Ctx& ctx, Bitmap& bmp, const Matrix& m, double alpha) {
    const auto& data = bmp.bitmapData();
    if (!data || !data->surface() || data->width() <= 0 || data->height() <= 0) return;
    RenderCache* cache = bmp.renderCache();
    if (!cache) {
        bmp.setRenderCache(std::make_unique<RenderCache>());
        cache = bmp.renderCache();
    }
    if (!cache->tinted || cache->tintSource != data.get() || cache->tintVersion != data->version() ||
        !(cache->tint == bmp.colorTransform())) {
        if (cache->tinted) cairo_surface_destroy(cache->tinted);
        cache->tinted = pixel::copySurface(data->surface());
        pixel::applyColorTransform(cache->tinted, bmp.colorTransform());
        cache->tintSource = data.get();
        cache->tintVersion = data->version();
        cache->tint = bmp.colorTransform();
    }
    bool exact = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && isWhole(m.tx) && isWhole(m.ty);
    if (ctx.direct && !exact) {
        pixel::blitAffine(ctx.target, ctx.device, cache->tinted, m, alpha, bmp.smoothing() && ctx.smoothing);
        return;
    }
    setMatrix(ctx.cr, m);
    paintPicture(ctx.cr, cache->tinted, m, alpha, bmp.smoothing() && ctx.smoothing);
}

RenderCache& cacheOf(DisplayObject& node) {
    if (!node.renderCache()) node.setRenderCache(std::make_unique<RenderCache>());
    return *node.renderCache();
}

// The part of the bitmap's picture that is not transparent (found once per picture version).
Rect visiblePart(Bitmap& bmp) {
    const auto& data = bmp.bitmapData();
    RenderCache& cache = cacheOf(bmp);
    if (cache.visibleSource != data.get() || cache.visibleVersion != data->version()) {
        cache.visible = pixel::visiblePart(data->surface());
        cache.visibleSource = data.get();
        cache.visibleVersion = data->version();
    }
    return cache.visible;
}


// Whether the object is drawn with the same transform, opacity and content version as the last
// time it was drawn (an object in motion or changing is drawn straight, so no picture is made
// for a look it leaves at once).
bool settled(DisplayObject& node, const Matrix& m, double alpha, std::uint64_t version) {
    RenderCache& rc = cacheOf(node);
    const bool same = rc.hasLastMatrix && rc.lastMatrix == m && rc.lastAlpha == alpha && rc.lastVersion == version;
    rc.lastMatrix = m;
    rc.lastAlpha = alpha;
    rc.lastVersion = version;
    rc.hasLastMatrix = true;
    if (!same) rc.dropContent();
    return same;
}

// Draws the object's own drawing from its kept picture (see RenderCache::content), making the
// picture first when its key changed. `local` bounds what the drawing touches (content space);
// `fill` draws it onto a surface standing for the target from (ox, oy) on, limited to `area`
// (target pixels), exactly as it would draw onto the target. The picture is composited at
// `alpha` (1 when the opacity is part of the drawing). False when no picture is kept for it.
template <typename Fill>
bool drawKeptPicture(Ctx& ctx, DisplayObject& node, const Matrix& m, const Rect& local, const void* source,
                     std::uint64_t version, double bakedAlpha, bool smooth, double alpha, Fill fill) {
    RenderCache& rc = cacheOf(node);
    const bool valid = rc.content && rc.contentSource == source && rc.contentVersion == version &&
                       rc.contentMatrix == m && rc.contentAlpha == bakedAlpha && rc.contentSmooth == smooth &&
                       rc.contentExtent == ctx.extent;
    if (!valid) {
        rc.dropContent();
        const Rect reach = m.transformRect(local).intersection(ctx.extent);
        if (reach.isEmpty()) return false;
        const int ox = static_cast<int>(std::floor(reach.x)), oy = static_cast<int>(std::floor(reach.y));
        const int w = static_cast<int>(std::ceil(reach.right())) - ox, h = static_cast<int>(std::ceil(reach.bottom())) - oy;
        // Pictures larger than the stage would cost more memory than they save time.
        constexpr long kMaxPixels = 1L << 20;
        if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || static_cast<long>(w) * h > kMaxPixels) return false;
        cairo_surface_t* pic = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(pic);
            return false;
        }
        fill(pic, ox, oy, Rect(ox, oy, w, h));
        cairo_surface_flush(pic);
        rc.content = pic;
        rc.contentSource = source;
        rc.contentVersion = version;
        rc.contentMatrix = m;
        rc.contentAlpha = bakedAlpha;
        rc.contentSmooth = smooth;
        rc.contentExtent = ctx.extent;
        rc.contentX = ox;
        rc.contentY = oy;
    }
    pixel::blitAffine(ctx.target, ctx.device, rc.content, Matrix(1, 0, 0, 1, rc.contentX, rc.contentY), alpha, false);
    return true;
}

// Draws a shape made only of rectangle fills that lie on whole target pixels (placed by a
// whole-pixel translation, drawn into a whole-pixel area) without cairo: the same pixels as
// cairo's fill, with less set-up per rectangle. False (nothing drawn) for any other shape.
bool fillsRects(Ctx& ctx, const Shape& shape, const Matrix& m, double alpha) {
    if (!isPlainTranslation(m) || !isWholeRect(ctx.device) || !(alpha > 0)) return false;
    std::vector<Graphics::RectFill> fills;
    if (!shape.graphics().asRectFills(fills)) return false;
    for (const auto& f : fills)
        if (!isWholeRect(f.rect)) return false;
    for (const auto& f : fills) {
        const std::uint32_t colour = pixel::solidColour(f.rgb, f.alpha * std::min(alpha, 1.0));
        pixel::fillOver(ctx.target, m.transformRect(f.rect).intersection(ctx.device), colour);
    }
    return true;
}

// Draws a shape from the pictures of what its parts lay over the target (RenderCache::
// contentParts), made once it is drawn a second time with the same transform, opacity and
// drawing into an area that cuts it the same way. Each part is drawn by cairo over transparent pixels that
// cairo does not know to be clear, so it takes the same way as over the target; it composites
// every part as such a picture over what lies under it, so the pixels are the same. False
// (nothing drawn) when no pictures are kept for it.
bool drawKeptShape(Ctx& ctx, Shape& shape, const Matrix& m, double alpha) {
    RenderCache& rc = cacheOf(shape);
    // Only the part of the area that the drawing can touch shapes what cairo draws: areas that
    // cut the shape the same way share the pictures.
    const Rect reach = roundOut(m.transformRect(shape.paintBounds()).inflated(1, 1)).intersection(ctx.device);
    const bool same = rc.hasLastMatrix && rc.lastMatrix == m && rc.lastAlpha == alpha &&
                      rc.lastVersion == shape.contentVersion() && rc.lastDevice == reach;
    rc.lastMatrix = m;
    rc.lastAlpha = alpha;
    rc.lastVersion = shape.contentVersion();
    rc.lastDevice = reach;
    rc.hasLastMatrix = true;
    if (!same) {
        rc.dropContent();
        return false;
    }
    if (rc.contentParts.empty()) {
        const Graphics& g = shape.graphics();
        const std::size_t parts = g.partCount();
        if (parts == 0 || reach.isEmpty()) return false;
        const int ox = static_cast<int>(reach.x), oy = static_cast<int>(reach.y);
        const int w = static_cast<int>(reach.width), h = static_cast<int>(reach.height);
        // A large shape's pictures would hold more memory than the time they save is worth.
        constexpr long kMaxPixels = 1L << 18;
        if (static_cast<long>(w) * h * static_cast<long>(parts) > kMaxPixels) return false;
        Matrix at = m;
        at.translate(-ox, -oy);
        for (std::size_t i = 0; i < parts; ++i) {
            cairo_surface_t* pic = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            if (cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(pic);
                rc.dropContent();
                return false;
            }
            cairo_surface_mark_dirty(pic);  // not known to be clear
            cairo_t* cr = cairo_create(pic);
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_clip(cr);
            setMatrix(cr, at);
            g.drawPart(cr, i, alpha);
            cairo_destroy(cr);
            cairo_surface_flush(pic);
            std::uint32_t rgb = 0;
            double partAlpha = 0;
            g.partColour(i, rgb, partAlpha);
            const bool opaque = (pixel::solidColour(rgb, partAlpha * alpha) >> 24) == 0xFF;
            rc.contentParts.push_back({pic, ox, oy, opaque});
        }
    }
    for (const auto& part : rc.contentParts)
        pixel::layPicture(ctx.target, ctx.device, part.surface, part.x, part.y, part.opaqueColour);
    return true;
}

// A text field whose drawing depends only on its content version (no caret).
bool keepsTextPicture(DisplayObject& node) {
    auto* tf = dynamic_cast<TextField*>(&node);
    return tf && !tf->isInput();
}

void drawOwnContent(Ctx& ctx, DisplayObject& node, const Matrix& m, double alpha, bool tintBitmap) {
    Rect cb = node.contentBounds();
    if (cb.isEmpty()) return;
    Rect devBounds = m.transformRect(cb).intersection(ctx.device);
    if (devBounds.isEmpty()) return;
    if (tintBitmap) {
        if (auto* bmp = dynamic_cast<Bitmap*>(&node)) {
            drawTintedBitmap(ctx, *bmp, m, alpha);
            return;
        }
    }
    // The backdrop is opaque, placed on whole pixels and covers the area: where opaque pictures
    // drawn later cover parts of it, the rest of its rows is copied (cairo copies whole rows
    // faster).
    if (ctx.direct && &node == ctx.backdrop && ctx.hidden && !ctx.hidden->empty() && alpha >= 1 &&
        isPlainTranslation(m) && isWholeRect(ctx.device)) {
        const auto& data = static_cast<Bitmap&>(node).bitmapData();
        pixel::copyPicture(ctx.target, ctx.device, data->surface(), static_cast<int>(m.tx), static_cast<int>(m.ty),
                           ctx.hidden ? ctx.hidden->data() : nullptr, ctx.hidden ? ctx.hidden->size() : 0);
        return;
    }
    // Pictures go through our own compositor, which is several times faster than cairo's
    // resampler for turned or scaled ones and saves cairo's per-call setup for the rest.
    if (ctx.direct && &node != ctx.backdrop) {
        if (auto* bmp = dynamic_cast<Bitmap*>(&node)) {
            const auto& data = bmp->bitmapData();
            if (!data || !data->surface() || data->width() <= 0 || data->height() <= 0) return;
            const bool smooth = bmp->smoothing() && ctx.smoothing;
            const Rect shown = visiblePart(*bmp);
            // A turned or scaled picture that stays in place is resampled once and then only
            // composited (the same pixels: samples are kept unfaded and faded as they are laid).
            if (!isPlainTranslation(m) && settled(node, m, 1.0, data->version()) &&
                drawKeptPicture(ctx, node, m, shown.inflated(1, 1), data.get(), data->version(), 1.0, smooth, alpha,
                                [&](cairo_surface_t* pic, int ox, int oy, const Rect& area) {
                                    pixel::blitAffineAt(pic, ox, oy, area, data->surface(), m, 1.0, smooth, shown);
                                }))
                return;
            pixel::blitAffine(ctx.target, ctx.device, data->surface(), m, alpha, smooth, shown);
            return;
        }
        // Rectangles on whole pixels are filled directly.
        if (auto* shape = dynamic_cast<Shape*>(&node)) {
            if (fillsRects(ctx, *shape, m, alpha)) return;
            // Other shapes staying the same in the same place under the same area are kept.
            if (isWholeRect(ctx.device) && drawKeptShape(ctx, *shape, m, alpha)) return;
        }
        // Text is laid out and rasterised once while it stays the same in the same place.
        if (keepsTextPicture(node) && settled(node, m, alpha, node.contentVersion())) {
            RenderState st;
            st.matrix = m;
            st.colorTransform = node.colorTransform();
            st.smoothing = ctx.smoothing;
            st.alpha = alpha;
            if (drawKeptPicture(ctx, node, m, node.paintBounds(), &node, node.contentVersion(), alpha, ctx.smoothing, 1.0,
                                [&](cairo_surface_t* pic, int ox, int oy, const Rect&) {
                                    cairo_t* cr = cairo_create(pic);
                                    Matrix at = m;
                                    at.translate(-ox, -oy);
                                    setMatrix(cr, at);
                                    node.drawContent(cr, st);
                                    cairo_destroy(cr);
                                }))
                return;
        }
    }
    RenderState st;
    st.matrix = m;
    st.colorTransform = node.colorTransform();
    st.smoothing = ctx.smoothing;
    setMatrix(ctx.cr, m);
    if (alpha < 1 && !node.appliesAlpha()) {
        cairo_save(ctx.cr);
        // Keep the group as small as the content (a group is otherwise the whole target).
        cairo_identity_matrix(ctx.cr);
        cairo_rectangle(ctx.cr, std::floor(devBounds.x) - 1, std::floor(devBounds.y) - 1,
                        std::ceil(devBounds.right()) - std::floor(devBounds.x) + 2,
                        std::ceil(devBounds.bottom()) - std::floor(devBounds.y) + 2);
        cairo_clip(ctx.cr);
        setMatrix(ctx.cr, m);
        cairo_push_group(ctx.cr);
        st.alpha = 1;
        node.drawContent(ctx.cr, st);
        cairo_pop_group_to_source(ctx.cr);
        cairo_paint_with_alpha(ctx.cr, alpha);
        cairo_restore(ctx.cr);
    } else {
        st.alpha = alpha;
        cairo_save(ctx.cr);
        if (&node == ctx.backdrop) cairo_set_operator(ctx.cr, CAIRO_OPERATOR_SOURCE);
        node.drawContent(ctx.cr, st);
        cairo_restore(ctx.cr);
    }
}

// Draws the node's content and children at full style (no filters / cache), m = content -> device.
void drawDirect(Ctx& ctx, DisplayObject& node, const Matrix& m, double alpha, bool tintBitmap) {
    cairo_t* cr = ctx.cr;
    DisplayObjectContainer* c = node.asContainer();
    std::vector<DisplayObjectPtr> kids;
    if (c) kids = c->children();  // a snapshot: drawing must not see the list change

    int parts = node.contentBounds().isEmpty() ? 0 : 1;
    for (const auto& k : kids)
        if (k && k->visible() && parts < 2) ++parts;
    bool group = alpha < 1 && parts > 1;
    bool clip = node.scrollRect().has_value();
    Ctx inner = ctx;
    if (clip || group) cairo_save(cr);
    if (clip) {
        setMatrix(cr, m);
        const Rect& r = *node.scrollRect();
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
        Rect devClip = m.transformRect(r);
        inner.device = inner.device.intersection(devClip);
        inner.extent = inner.extent.intersection(devClip);
        // A turned clip is not a rectangle of target pixels: leave the clipping to cairo.
        if (m.b != 0 || m.c != 0) inner.direct = false;
        if (inner.device.isEmpty()) {
            cairo_restore(cr);
            return;
        }
    }
    if (group) {
        // Limit the group to the subtree's area.
        Rect b = node.boundsUnder(m, true).intersection(inner.device);
        if (b.isEmpty()) {
            cairo_restore(cr);
            return;
        }
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, std::floor(b.x), std::floor(b.y), std::ceil(b.right()) - std::floor(b.x),
                        std::ceil(b.bottom()) - std::floor(b.y));
        cairo_clip(cr);
        cairo_push_group(cr);
        inner.direct = false;
    }
    double a = group ? 1.0 : alpha;
    drawOwnContent(inner, node, m, a, tintBitmap);
    for (const auto& k : kids)
        if (k) renderNode(inner, *k, m, a, true);
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_identity_matrix(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    if (clip || group) cairo_restore(cr);
}

// Filters, a colour transform or cacheAsBitmap: draw the subtree into a picture, process it,
// keep it while nothing inside changes and only the translation moves.
void drawCached(Ctx& ctx, DisplayObject& node, const Matrix& m, double alpha) {
    int mx = 0, my = 0;
    for (const auto& f : node.filters()) {
        int fx = 0, fy = 0;
        pixel::filterMargin(f, fx, fy);
        mx += fx;
        my += fy;
    }
    RenderCache* cache = node.renderCache();
    bool sameShape = cache && cache->surface && cache->matrix.a == m.a && cache->matrix.b == m.b &&
                     cache->matrix.c == m.c && cache->matrix.d == m.d;
    double dx = sameShape ? m.tx - cache->matrix.tx : 0, dy = sameShape ? m.ty - cache->matrix.ty : 0;
    bool reuse = sameShape && !node.isDirty() && cache->styleVersion == node.styleVersion() &&
                 (!cache->clipped || (dx == 0 && dy == 0 && cache->clipDevice == ctx.extent));
    if (!reuse) {
        // Whatever the cache holds is out of date from here on, even if nothing gets drawn now
        // (the node's dirty flag is cleared by the caller).
        if (cache && cache->surface) {
            cairo_surface_destroy(cache->surface);
            cache->surface = nullptr;
        }
        Rect full = node.boundsUnder(m, true);
        if (full.isEmpty()) return;
        full = full.inflated(mx, my);
        // Content far outside the target is not drawn (the margin keeps filters right at the edges).
        Rect area = full.intersection(ctx.extent.inflated(mx + 2, my + 2));
        if (area.isEmpty()) return;
        int ox = static_cast<int>(std::floor(area.x)), oy = static_cast<int>(std::floor(area.y));
        int w = static_cast<int>(std::ceil(area.right())) - ox, h = static_cast<int>(std::ceil(area.bottom())) - oy;
        if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return;
        if (!cache) {
            node.setRenderCache(std::make_unique<RenderCache>());
            cache = node.renderCache();
        }
        cache->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr2 = cairo_create(cache->surface);
        Matrix m2 = m;
        m2.translate(-ox, -oy);
        Ctx sub{cr2, Rect(0, 0, w, h), ctx.smoothing, cache->surface, true, nullptr, Rect(0, 0, w, h), false};
        drawDirect(sub, node, m2, 1.0, false);
        cairo_destroy(cr2);
        if (!node.colorTransform().isAlphaOnly()) pixel::applyColorTransform(cache->surface, node.colorTransform());
        for (const auto& f : node.filters()) pixel::applyFilter(cache->surface, f);
        cache->matrix = m;
        cache->originX = ox;
        cache->originY = oy;
        cache->styleVersion = node.styleVersion();
        cache->clipped = !(area == full);
        cache->clipDevice = ctx.extent;
        dx = dy = 0;
    }
    cairo_t* cr = ctx.cr;
    cairo_identity_matrix(cr);
    Matrix at(1, 0, 0, 1, cache->originX + dx, cache->originY + dy);
    cairo_save(cr);
    cairo_translate(cr, at.tx, at.ty);
    paintPicture(cr, cache->surface, at, alpha, true);
    cairo_restore(cr);
}

// A bitmap under a colour transform and nothing else: drawn from a tinted copy of its picture.
bool tintsBitmap(const DisplayObject& node) {
    return !node.colorTransform().isAlphaOnly() && node.filters().empty() && !node.cacheAsBitmap() &&
           !node.asContainer() && dynamic_cast<const Bitmap*>(&node) != nullptr;
}

// Filters, cacheAsBitmap or a colour transform: the subtree is drawn through a cached picture.
bool drawsCached(const DisplayObject& node) {
    return !node.filters().empty() || node.cacheAsBitmap() || (!node.colorTransform().isAlphaOnly() && !tintsBitmap(node));
}

void renderNode(Ctx& ctx, DisplayObject& node, const Matrix& parentToDevice, double alpha, bool ownTransform) {
    if (!node.visible()) return;
    if (ctx.cull && !node.drawnBounds().intersects(ctx.device)) return;
    Matrix m = ownTransform ? node.contentToParent() : scrollShift(node);
    m.concat(parentToDevice);
    const ColorTransform& ct = node.colorTransform();
    bool alphaOnly = ct.isAlphaOnly();
    double a = alpha * node.alpha();
    if (alphaOnly) a *= std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    // Fully transparent: nothing to draw (dirty flags below may stay set; a later change still
    // reaches the stage because invalidation always walks to the root).
    if (a <= 0 && (alphaOnly || ct.alphaOffset <= 0)) return;
    bool plainBitmapTint = tintsBitmap(node);
    bool cached = drawsCached(node);
    if (RenderCache* rc = node.renderCache()) {
        // Pictures kept for a look the object no longer has are released.
        if (!cached && rc->surface) {
            cairo_surface_destroy(rc->surface);
            rc->surface = nullptr;
        }
        if (!plainBitmapTint && rc->tinted) {
            cairo_surface_destroy(rc->tinted);
            rc->tinted = nullptr;
        }
    }
    if (cached) {
        drawCached(ctx, node, m, a);
    } else {
        drawDirect(ctx, node, m, a, plainBitmapTint);
    }
    node.clearDirty();
}

// The bitmap's picture's opaque runs per row, and whether every pixel is opaque (found once per
// picture version).
const RenderCache& opaqueParts(Bitmap& bmp) {
    const auto& data = bmp.bitmapData();
    RenderCache& cache = cacheOf(bmp);
    if (!data || !data->surface() || data->width() <= 0 || data->height() <= 0) {
        cache.opaque = false;
        cache.opaqueRuns.clear();
        cache.opaqueSource = nullptr;
        return cache;
    }
    if (cache.opaqueSource != data.get() || cache.opaqueVersion != data->version()) {
        pixel::opaqueRuns(data->surface(), cache.opaqueRuns);
        const int w = data->surface() ? cairo_image_surface_get_width(data->surface()) : 0;
        bool opaque = !cache.opaqueRuns.empty();
        for (std::size_t i = 0; opaque && i < cache.opaqueRuns.size(); i += 2)
            opaque = cache.opaqueRuns[i] == 0 && cache.opaqueRuns[i + 1] == w;
        cache.opaqueSource = data.get();
        cache.opaqueVersion = data->version();
        cache.opaque = opaque;
    }
    return cache;
}

// Whether the bitmap's picture has no pixel below full opacity.
bool pictureOpaque(Bitmap& bmp) { return opaqueParts(bmp).opaque; }

// The bitmap drawn first under `root` when it covers `area` (device pixels) with opaque pixels
// at a whole-pixel placement, found through the first shown child of plain containers; null
// when there is none. Everything under it in `area` is hidden, so the area needs no clearing.
const Bitmap* opaqueBackdrop(DisplayObject& root, const Rect& area) {
    DisplayObject* node = &root;
    Matrix toDevice;
    for (;;) {
        if (!node->visible() || node->alpha() < 1 || !node->colorTransform().isIdentity() ||
            !node->filters().empty() || node->cacheAsBitmap() || node->scrollRect())
            return nullptr;
        Matrix m = node->contentToParent();
        m.concat(toDevice);
        toDevice = m;
        if (!isPlainTranslation(toDevice)) return nullptr;
        if (auto* bmp = dynamic_cast<Bitmap*>(node)) {
            const Rect r = toDevice.transformRect(bmp->contentBounds());
            bool covers = r.x <= area.x && r.y <= area.y && r.right() >= area.right() && r.bottom() >= area.bottom();
            return covers && pictureOpaque(*bmp) ? bmp : nullptr;
        }
        DisplayObjectContainer* c = node->asContainer();
        if (!c || !node->paintBounds().isEmpty()) return nullptr;  // its own drawing comes first
        DisplayObject* first = nullptr;
        for (const auto& k : c->children())
            if (k && k->visible()) {
                first = k.get();
                break;
            }
        if (!first) return nullptr;
        node = first;
    }
}

// The inner whole pixels of r.
Rect roundIn(const Rect& r) {
    if (r.isEmpty()) return {};
    const double x0 = std::ceil(r.x), y0 = std::ceil(r.y), x1 = std::floor(r.right()), y1 = std::floor(r.bottom());
    return x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

// Finds the pictures drawn over `area` that overwrite their opaque pixels whatever lies under
// them: bitmaps placed on whole pixels and reached through plain containers (shown, unfaded,
// no colour transform, filter or cached picture, scroll rectangles only clipping), `backdrop`
// excepted. The largest few go to `out`.
class OccluderSearch {
public:
    OccluderSearch(const Rect& area, const Bitmap* backdrop, std::vector<pixel::OpaqueCover>& out)
        : m_area(area), m_backdrop(backdrop), m_out(out) {}
    void run(DisplayObject& root) {
        m_out.clear();
        m_sizes.clear();
        visit(root, Matrix(), m_area);
    }

private:
    static constexpr std::size_t kMaxCovers = 8;
    static constexpr double kMinArea = 4096;  // smaller ones save less than they cost per row

    void visit(DisplayObject& node, const Matrix& parentToDevice, const Rect& clip) {
        if (!node.visible()) return;
        const Rect shown = node.drawnBounds().intersection(clip);
        DisplayObjectContainer* c = node.asContainer();
        if (shown.isEmpty() || (!c && shown.width * shown.height < kMinArea)) return;
        // Turned or scaled objects are passed over before their transform is worked out.
        if (node.alpha() < 1 || node.rotation() != 0 || node.scaleX() != 1 || node.scaleY() != 1 ||
            !node.colorTransform().isIdentity() || !node.filters().empty() || node.cacheAsBitmap())
            return;
        Matrix m = node.contentToParent();
        m.concat(parentToDevice);
        if (!isPlainTranslation(m)) return;
        Rect inner = clip;
        if (node.scrollRect()) inner = roundIn(inner.intersection(m.transformRect(*node.scrollRect())));
        if (inner.isEmpty()) return;
        if (c) {
            for (const auto& k : c->children())
                if (k) visit(*k, m, inner);
            return;
        }
        if (auto* bmp = dynamic_cast<Bitmap*>(&node)) {
            if (bmp == m_backdrop) return;
            const Rect part = roundIn(m.transformRect(bmp->contentBounds()).intersection(inner));
            if (part.isEmpty() || part.width * part.height < kMinArea) return;
            const RenderCache& rc = opaqueParts(*bmp);
            if (rc.opaqueRuns.empty()) return;
            add({static_cast<int>(m.tx), static_cast<int>(m.ty), rc.opaqueRuns.data(),
                 static_cast<int>(rc.opaqueRuns.size() / 2), part},
                part.width * part.height);
        }
    }
    void add(const pixel::OpaqueCover& cover, double size) {
        m_out.push_back(cover);
        m_sizes.push_back(size);
        if (m_out.size() <= kMaxCovers) return;
        const auto smallest = std::min_element(m_sizes.begin(), m_sizes.end()) - m_sizes.begin();
        m_out.erase(m_out.begin() + smallest);
        m_sizes.erase(m_sizes.begin() + smallest);
    }
    Rect m_area;
    const Bitmap* m_backdrop;
    std::vector<pixel::OpaqueCover>& m_out;
    std::vector<double> m_sizes;
};

double areaOf(const Rect& r) { return r.isEmpty() ? 0 : r.width * r.height; }

// The parts of a frame to redraw: a few whole-pixel rectangles. One that overlaps another is
// merged with it when that costs no more pixels than drawing both; past a handful, the pair
// that grows least is merged.
class Damage {
public:
    explicit Damage(const Rect& bounds) : m_bounds(bounds) {}

    void add(const Rect& r) {
        Rect a = roundOut(r.intersection(m_bounds));
        if (a.isEmpty()) return;
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < m_rects.size(); ++i) {
                const Rect u = m_rects[i].unionWith(a);
                if (areaOf(u) <= areaOf(m_rects[i]) + areaOf(a)) {
                    a = u;
                    m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(i));
                    merged = true;
                    break;
                }
            }
        }
        m_rects.push_back(a);
        while (m_rects.size() > kMaxRects) mergeCheapestPair();
    }
    const std::vector<Rect>& rects() const { return m_rects; }

private:
    static constexpr std::size_t kMaxRects = 8;
    void mergeCheapestPair() {
        std::size_t bi = 0, bj = 1;
        double best = -1;
        for (std::size_t i = 0; i < m_rects.size(); ++i)
            for (std::size_t j = i + 1; j < m_rects.size(); ++j) {
                const double grow = areaOf(m_rects[i].unionWith(m_rects[j])) - areaOf(m_rects[i]) - areaOf(m_rects[j]);
                if (best < 0 || grow < best) best = grow, bi = i, bj = j;
            }
        Rect u = m_rects[bi].unionWith(m_rects[bj]);
        m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(bj));
        m_rects[bi] = u;
    }
    Rect m_bounds;
    std::vector<Rect> m_rects;
};

// A faded container: whether its children are blended as one group or one by one depends on
// how many of them show, so a change inside can alter every pixel of it.
bool fadesAsGroup(const DisplayObject& node) {
    const ColorTransform& ct = node.colorTransform();
    return node.asContainer() && (node.alpha() < 1 || (ct.isAlphaOnly() && ct.alphaMultiplier < 1));
}

// Brings the drawn bounds of the subtree up to date (device pixels of the stage, clipped to the
// clip rectangles above) and adds to `damage` the old and new bounds of every object whose look
// or place changed, and of every cached or faded subtree with a change inside. Below such an object
// (`covered`) only the bounds are updated: its own old and new bounds hold all of theirs.
Rect collect(DisplayObject& node, const Matrix& parentToDevice, const Rect& clip, bool covered, Damage& damage) {
    if (!covered && !node.changedSelf() && !node.changedBelow()) return node.drawnBounds();
    const bool whole = node.changedSelf() || (node.changedBelow() && (drawsCached(node) || fadesAsGroup(node)));
    Rect now;
    if (node.visible()) {
        Matrix m = node.contentToParent();
        m.concat(parentToDevice);
        Rect inner = clip;
        if (node.scrollRect()) inner = inner.intersection(m.transformRect(*node.scrollRect()).inflated(1, 1));
        const Rect own = node.paintBounds();
        if (!own.isEmpty()) now = m.transformRect(own).inflated(2, 2).intersection(inner);
        if (DisplayObjectContainer* c = node.asContainer())
            for (const auto& k : c->children())
                if (k) now = now.unionWith(collect(*k, m, inner, covered || whole, damage));
        if (!node.filters().empty() && !now.isEmpty()) {
            // Filters work on the finished picture, which only the clips above cut.
            int mx = 0, my = 0;
            for (const auto& f : node.filters()) {
                int fx = 0, fy = 0;
                pixel::filterMargin(f, fx, fy);
                mx += fx, my += fy;
            }
            now = now.inflated(mx + 2, my + 2).intersection(clip);
        }
        now = roundOut(now);
    }
    if (whole && !covered) {
        damage.add(node.drawnBounds());
        damage.add(now);
    }
    node.setDrawnBounds(now);
    node.clearChanged();
    return now;
}

}  // namespace

Renderer::Renderer(int width, int height) : m_width(std::max(1, width)), m_height(std::max(1, height)) {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height);
}

Renderer::~Renderer() { cairo_surface_destroy(m_surface); }

void Renderer::render(Stage& stage) {
    if (&stage == m_lastStage && stage.treeVersion() == m_lastVersion && !m_forceRedraw) {
        ++m_skipped;
        return;
    }
    const Rect whole(0, 0, m_width, m_height);
    // Everything is drawn for a new stage, one another renderer drew last, or a change of the
    // stage itself (its colour, size or transform).
    const bool full =
        m_forceRedraw || &stage != m_lastStage || stage.damageCollector() != this || stage.changedSelf();
    Damage damage(whole);
    for (const Rect& r : stage.takeLostAreas()) damage.add(r);
    collect(stage, Matrix(), whole, full, damage);
    stage.setDamageCollector(this);
    m_lastStage = &stage;
    m_lastVersion = stage.treeVersion();
    m_forceRedraw = false;
    const std::vector<Rect> areas = full ? std::vector<Rect>{whole} : damage.rects();
    if (areas.empty()) {
        // Only objects nobody sees changed.
        ++m_skipped;
        return;
    }

    cairo_t* cr = cairo_create(m_surface);
    const std::uint32_t c = stage.color();
    m_lastPixels = 0;
    std::vector<pixel::OpaqueCover> hidden;
    for (const Rect& area : areas) {
        const Bitmap* backdrop = opaqueBackdrop(stage, area);
        if (!backdrop) {
            cairo_save(cr);
            cairo_set_source_rgb(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_rectangle(cr, area.x, area.y, area.width, area.height);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        if (backdrop) OccluderSearch(area, backdrop, hidden).run(stage);
        drawTreeImpl(cr, stage, Matrix(), 1.0, nullptr, area, true, true, backdrop, true, backdrop ? &hidden : nullptr);
        m_lastPixels += static_cast<std::uint64_t>(areaOf(area));
    }
    cairo_destroy(cr);
    cairo_surface_flush(m_surface);
    stage.clearDirty();
    ++m_drawn;
}

bool Renderer::writePng(const std::filesystem::path& path) const { return PngFile::write(m_surface, path); }

void Renderer::drawTree(cairo_t* cr, DisplayObject& root, const Matrix& base, double alpha, const ColorTransform* ct,
                        const std::optional<Rect>& clip, bool smoothing, bool ownTransform) {
    drawTreeImpl(cr, root, base, alpha, ct, clip, smoothing, ownTransform, nullptr, false, nullptr);
}

void Renderer::drawTreeImpl(cairo_t* cr, DisplayObject& root, const Matrix& base, double alpha,
                            const ColorTransform* ct, const std::optional<Rect>& clip, bool smoothing,
                            bool ownTransform, const Bitmap* backdrop, bool stageFrame,
                            const std::vector<pixel::OpaqueCover>* backdropHidden) {
    cairo_surface_t* target = cairo_get_target(cr);
    const Rect targetRect(0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
    Rect device = targetRect;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    if (clip) {
        cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr);
        device = device.intersection(*clip);
    }
    // Direct writes need a plain image target whose clip is one rectangle.
    bool directAllowed = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
                         cairo_get_group_target(cr) == target &&
                         cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32;
    if (directAllowed) {
        double dx = 0, dy = 0;
        cairo_surface_get_device_offset(target, &dx, &dy);
        cairo_rectangle_list_t* rl = cairo_copy_clip_rectangle_list(cr);
        if (dx != 0 || dy != 0 || rl->status != CAIRO_STATUS_SUCCESS || rl->num_rectangles > 1) {
            directAllowed = false;
        } else if (rl->num_rectangles == 1) {
            const auto& r = rl->rectangles[0];
            device = device.intersection(Rect(r.x, r.y, r.width, r.height));
        } else {
            device = Rect();
        }
        cairo_rectangle_list_destroy(rl);
    }
    if (device.isEmpty()) {
        cairo_restore(cr);
        return;
    }
    if (ct && !ct->isIdentity() && !ct->isAlphaOnly()) {
        // Draw on a blank picture of the target's size, transform its colours, then composite.
        int w = static_cast<int>(device.right()), h = static_cast<int>(device.bottom());
        cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* c2 = cairo_create(tmp);
        Ctx sub{c2, device, smoothing, tmp, true, nullptr, device, false};
        renderNode(sub, root, base, alpha, ownTransform);
        cairo_destroy(c2);
        pixel::applyColorTransform(tmp, *ct);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, tmp, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(tmp);
    } else {
        if (ct) alpha *= std::clamp(ct->alphaMultiplier, 0.0, 1.0);
        // A stage frame limited to its changed areas keeps the whole stage as the extent.
        Ctx ctx{cr,     device,      smoothing, target, directAllowed, backdrop, stageFrame ? targetRect : device,
                stageFrame, backdropHidden};
        renderNode(ctx, root, base, alpha, ownTransform);
    }
    cairo_restore(cr);
}

}  // namespace velmora::rt
