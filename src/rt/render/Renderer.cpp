#include "rt/render/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "rt/display/Bitmap.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/PixelOps.hpp"
#include "rt/render/RenderCache.hpp"
#include "rt/render/RenderState.hpp"

namespace velmora::rt {
namespace {

struct Ctx {
    cairo_t* cr;
    Rect device;  // pixels of the target that may be drawn (the clip, when `direct`)
    bool smoothing;
    // Pictures may be written straight into `target` (no group pushed, the clip is `device`).
    cairo_surface_t* target = nullptr;
    bool direct = false;
};

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

bool isWhole(double v) { return v == std::floor(v); }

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
    // Turned or scaled pictures: our own resampler is several times faster than the general
    // cairo path; whole-pixel placements stay with cairo's blitter.
    if (ctx.direct && !(m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && isWhole(m.tx) && isWhole(m.ty))) {
        if (auto* bmp = dynamic_cast<Bitmap*>(&node)) {
            const auto& data = bmp->bitmapData();
            if (data && data->surface() && data->width() > 0 && data->height() > 0)
                pixel::blitAffine(ctx.target, ctx.device, data->surface(), m, alpha, bmp->smoothing() && ctx.smoothing);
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
                 (!cache->clipped || (dx == 0 && dy == 0 && cache->clipDevice == ctx.device));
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
        Rect area = full.intersection(ctx.device.inflated(mx + 2, my + 2));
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
        Ctx sub{cr2, Rect(0, 0, w, h), ctx.smoothing, cache->surface, true};
        drawDirect(sub, node, m2, 1.0, false);
        cairo_destroy(cr2);
        if (!node.colorTransform().isAlphaOnly()) pixel::applyColorTransform(cache->surface, node.colorTransform());
        for (const auto& f : node.filters()) pixel::applyFilter(cache->surface, f);
        cache->matrix = m;
        cache->originX = ox;
        cache->originY = oy;
        cache->styleVersion = node.styleVersion();
        cache->clipped = !(area == full);
        cache->clipDevice = ctx.device;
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

void renderNode(Ctx& ctx, DisplayObject& node, const Matrix& parentToDevice, double alpha, bool ownTransform) {
    if (!node.visible()) return;
    Matrix m = ownTransform ? node.contentToParent() : scrollShift(node);
    m.concat(parentToDevice);
    const ColorTransform& ct = node.colorTransform();
    bool alphaOnly = ct.isAlphaOnly();
    double a = alpha * node.alpha();
    if (alphaOnly) a *= std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    // Fully transparent: nothing to draw (dirty flags below may stay set; a later change still
    // reaches the stage because invalidation always walks to the root).
    if (a <= 0 && (alphaOnly || ct.alphaOffset <= 0)) return;
    bool plainBitmapTint = !alphaOnly && node.filters().empty() && !node.cacheAsBitmap() && !node.asContainer() &&
                           dynamic_cast<Bitmap*>(&node) != nullptr;
    bool cached = !node.filters().empty() || node.cacheAsBitmap() || (!alphaOnly && !plainBitmapTint);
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
    cairo_t* cr = cairo_create(m_surface);
    std::uint32_t c = stage.color();
    cairo_set_source_rgb(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    drawTree(cr, stage, Matrix(), 1.0, nullptr, std::nullopt, true, true);
    cairo_destroy(cr);
    cairo_surface_flush(m_surface);
    stage.clearDirty();
    m_lastStage = &stage;
    m_lastVersion = stage.treeVersion();
    m_forceRedraw = false;
    ++m_drawn;
}

bool Renderer::writePng(const std::filesystem::path& path) const {
    cairo_surface_flush(m_surface);
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Renderer::drawTree(cairo_t* cr, DisplayObject& root, const Matrix& base, double alpha, const ColorTransform* ct,
                        const std::optional<Rect>& clip, bool smoothing, bool ownTransform) {
    cairo_surface_t* target = cairo_get_target(cr);
    Rect device(0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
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
        Ctx sub{c2, device, smoothing, tmp, true};
        renderNode(sub, root, base, alpha, ownTransform);
        cairo_destroy(c2);
        pixel::applyColorTransform(tmp, *ct);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, tmp, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(tmp);
    } else {
        if (ct) alpha *= std::clamp(ct->alphaMultiplier, 0.0, 1.0);
        Ctx ctx{cr, device, smoothing, target, directAllowed};
        renderNode(ctx, root, base, alpha, ownTransform);
    }
    cairo_restore(cr);
}

}  // namespace velmora::rt
