/*
 * Records shapes as a list of items, each stamped with the fill and line style current when it was
 * added, then walks that list to measure, hit-test and paint through cairo. Shape calls append
 * through add and polylines through addPathPoint; both report the change to the owner's callback.
 * m_pathOpen ties successive lineTo calls to one Path item, and a style change or another shape
 * ends that path. tracePath supplies the geometry for both draw and drawPart, while fills and
 * strokes decide which parts exist, so partCount, drawPart and partColour must keep counting in
 * the same order.
 */
#include "rt/display/Graphics.hpp"

#include <algorithm>
#include <cmath>

namespace velmora::rt {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Scales 8-bit channels to cairo's 0..1 range: 0xFF8000 becomes 1, about 0.502 and 0.
void setColor(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                          alpha);
}

// Projects the point onto the line and clamps t so the nearest spot stays on the segment. From
// (0,0) to (10,0), the point (13,4) gives t = 1.3, clamped to 1, and a distance of 5. A
// zero-length segment uses t = 0, the distance to its single point.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Even-odd point-in-polygon test.
bool insidePolygon(const std::vector<double>& pts, double x, double y) {
    bool in = false;
    std::size_t n = pts.size() / 2;
    // j trails i and starts at the last point, so the edge from last to first is tested even
    // though the path is stored open. With no points the loop body never runs and the wrapped n -
    // 1 is not used.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        double xi = pts[2 * i], yi = pts[2 * i + 1], xj = pts[2 * j], yj = pts[2 * j + 1];
        // The first test passes only when the edge's ends lie on different sides of y, which also
        // keeps yj - yi from being zero in the division.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

}  // namespace

Graphics::Graphics(std::function<void()> onChange) : m_onChange(std::move(onChange)) {}

void Graphics::changed() {
    if (m_onChange) m_onChange();
}

void Graphics::clear() {
    m_items.clear();
    // The style goes too, so shapes drawn after clear() have no fill or outline until one is set
    // again.
    m_style = Style();
    m_pathOpen = false;
    changed();
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    // Ends the open path because an item has just one style; points already recorded keep the old
    // one. No change is reported, since nothing recorded looks different yet.
    m_pathOpen = false;
    m_style.fill = true;
    m_style.fillColor = rgb & 0xFFFFFF;
    // NaN is replaced first because std::clamp would pass it through.
    m_style.fillAlpha = std::clamp(std::isnan(alpha) ? 1.0 : alpha, 0.0, 1.0);
}

void Graphics::endFill() {
    m_pathOpen = false;
    m_style.fill = false;
}

void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha) {
    m_pathOpen = false;
    // Width 0 stands for "no outline" in the measuring, hit-test and drawing code.
    m_style.lineWidth = (std::isnan(thickness) || thickness <= 0) ? 0 : thickness;
    m_style.lineColor = rgb & 0xFFFFFF;
    m_style.lineAlpha = std::clamp(std::isnan(alpha) ? 1.0 : alpha, 0.0, 1.0);
}

void Graphics::add(Item item) {
    // Overwrites whatever style the item came with, so callers can leave it empty.
    item.style = m_style;
    m_items.push_back(std::move(item));
    changed();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    m_pathOpen = false;
    add({Kind::Rect, {}, x, y, w, h, 0, 0, {}});
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight) {
    m_pathOpen = false;
    // The default of -1 lands here: an ellipseWidth of 8 alone gives an 8 by 8 corner ellipse,
    // that is, radii of 4.
    if (ellipseHeight < 0 || std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
    // With 0.0 as the first argument, std::max returns 0 for a NaN size as well as for a negative
    // one.
    add({Kind::RoundRect, {}, x, y, w, h, std::max(0.0, ellipseWidth), std::max(0.0, ellipseHeight), {}});
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    m_pathOpen = false;
    add({Kind::Ellipse, {}, x, y, w, h, 0, 0, {}});
}

void Graphics::drawCircle(double cx, double cy, double radius) { drawEllipse(cx - radius, cy - radius, 2 * radius, 2 * radius); }

void Graphics::addPathPoint(double x, double y, bool start) {
    // Starts a new Path item unless the last item is a path still open; after this block back() is
    // sure to be a Path that can take the point.
    if (start || !m_pathOpen || m_items.empty() || m_items.back().kind != Kind::Path) {
        Item it{Kind::Path, {}, 0, 0, 0, 0, 0, 0, {}};
        it.style = m_style;
        m_items.push_back(std::move(it));
        m_pathOpen = true;
    }
    m_items.back().points.push_back(x);
    m_items.back().points.push_back(y);
    changed();
}

void Graphics::moveTo(double x, double y) { addPathPoint(x, y, true); }

void Graphics::lineTo(double x, double y) {
    // Without an open path the line starts at the origin, so this call adds two points and reports
    // two changes.
    if (!m_pathOpen) addPathPoint(0, 0, true);
    addPathPoint(x, y, false);
}

Rect Graphics::bounds() const {
    Rect r;
    for (const auto& it : m_items) {
        Rect b;
        if (it.kind == Kind::Path) {
            if (it.points.empty()) continue;
            double l = it.points[0], t = it.points[1], rr = l, bb = t;
            for (std::size_t i = 0; i + 1 < it.points.size(); i += 2) {
                l = std::min(l, it.points[i]);
                rr = std::max(rr, it.points[i]);
                t = std::min(t, it.points[i + 1]);
                bb = std::max(bb, it.points[i + 1]);
            }
            b = {l, t, rr - l, bb - t};
        } else {
            // Negative sizes are turned round: x = 10 with w = -4 covers 6 to 10.
            b = {std::min(it.x, it.x + it.w), std::min(it.y, it.y + it.h), std::abs(it.w), std::abs(it.h)};
        }
        // An outline is centred on the edge, so a width of 4 adds 2 on each side. Line alpha is
        // not looked at, so a fully transparent outline still enlarges the bounds.
        double half = it.style.lineWidth / 2;
        if (half > 0) b = b.inflated(half, half);
        // A horizontal or vertical line is a zero-area box; give it a hair of size.
        if (b.width <= 0 && b.height > 0) b.width = 1e-9;
        // A lone moveTo without an outline has both sides zero; neither test holds and its box
        // stays zero-sized.
        if (b.height <= 0 && b.width > 0) b.height = 1e-9;
        r = r.unionWith(b);
    }
    return r;
}

Rect Graphics::paintBounds() const {
    double widest = 0;
    for (const auto& it : m_items) widest = std::max(widest, it.style.lineWidth);
    // cairo's default miter limit (10) lets a sharp corner reach out 5 line widths.
    Rect r = bounds();
    // Applies the widest line to the whole box, not item by item: with widths 1 and 4, every side
    // grows by 20 on top of the half width already in bounds().
    return widest > 0 && !r.isEmpty() ? r.inflated(widest * 5, widest * 5) : r;
}

// Looks at the fill flag and line width but not at alpha, so a shape with a fully transparent fill
// can still be hit although fills() says it paints nothing.
bool Graphics::hitTest(double x, double y) const {
    for (const auto& it : m_items) {
        double half = it.style.lineWidth / 2;
        switch (it.kind) {
        case Kind::Rect:
        case Kind::RoundRect: {
            Rect b{std::min(it.x, it.x + it.w), std::min(it.y, it.y + it.h), std::abs(it.w), std::abs(it.h)};
            if (it.style.fill && b.contains(x, y)) {
                if (it.kind == Kind::Rect) return true;
                // Outside the corner ellipses' quarter regions counts as a miss.
                double rx = std::min(it.ew / 2, b.width / 2), ry = std::min(it.eh / 2, b.height / 2);
                // (cx, cy) is the nearest point of the box left after taking the corner radii off
                // each side. In a 100 by 100 box at the origin with radii of 10, the point (2,2)
                // gives (10,10), offsets of -0.8 and a sum of 1.28, a miss; along the straight
                // edges at least one offset is 0.
                double cx = std::clamp(x, b.x + rx, b.right() - rx), cy = std::clamp(y, b.y + ry, b.bottom() - ry);
                double dx = rx > 0 ? (x - cx) / rx : 0, dy = ry > 0 ? (y - cy) / ry : 0;
                if (dx * dx + dy * dy <= 1) return true;
            }
            if (half > 0 && b.inflated(half, half).contains(x, y) && !b.inflated(-half, -half).contains(x, y))
                return true;
            break;
        }
        case Kind::Ellipse: {
            double rx = std::abs(it.w) / 2, ry = std::abs(it.h) / 2;
            double cx = std::min(it.x, it.x + it.w) + rx, cy = std::min(it.y, it.y + it.h) + ry;
            // Squared distance from the centre in units of the radii: below 1 is inside the
            // ellipse, 1 is on its edge.
            auto norm = [&](double ax, double ay) {
                double dx = ax > 0 ? (x - cx) / ax : 0, dy = ay > 0 ? (y - cy) / ay : 0;
                return dx * dx + dy * dy;
            };
            if (rx <= 0 || ry <= 0) break;
            if (it.style.fill && norm(rx, ry) <= 1) return true;
            // Hits the ring between the ellipse grown and shrunk by half the line width. Once half
            // reaches a radius there is no hole left: radii of 3 with a line width of 8 also cover
            // the centre.
            if (half > 0 && norm(rx + half, ry + half) <= 1 && (rx <= half || ry <= half || norm(rx - half, ry - half) >= 1))
                return true;
            break;
        }
        case Kind::Path: {
            // Six numbers are three points, the fewest that enclose an area; fills() uses the same
            // limit.
            if (it.style.fill && it.points.size() >= 6 && insidePolygon(it.points, x, y)) return true;
            // Tests only the recorded segments, with none from last point to first, because
            // tracePath leaves polylines open.
            if (half > 0)
                for (std::size_t i = 0; i + 3 < it.points.size(); i += 2)
                    if (segmentDistance(x, y, it.points[i], it.points[i + 1], it.points[i + 2], it.points[i + 3]) <= half)
                        return true;
            break;
        }
        }
    }
    return false;
}

// Only adds to the current cairo path, so callers start with cairo_new_path, or the previous
// item's shape would be painted again.
void Graphics::tracePath(cairo_t* cr, const Item& it) {
    switch (it.kind) {
    case Kind::Rect:
        cairo_rectangle(cr, it.x, it.y, it.w, it.h);
        break;
    case Kind::RoundRect: {
        double x = std::min(it.x, it.x + it.w), y = std::min(it.y, it.y + it.h);
        double w = std::abs(it.w), h = std::abs(it.h);
        double rx = std::min(it.ew / 2, w / 2), ry = std::min(it.eh / 2, h / 2);
        // A zero radius must not reach cairo_scale below, as a scale of 0 puts the context into an
        // error state.
        if (rx <= 0 || ry <= 0) {
            cairo_rectangle(cr, x, y, w, h);
            break;
        }
        // Stops the first arc from being joined by a line to an earlier current point.
        cairo_new_sub_path(cr);
        // Draws a quarter of a unit circle stretched to the radii. The matrix is restored before
        // any stroking, so the pen keeps an even width instead of being stretched with the corner.
        auto corner = [&](double cx, double cy, double a0) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, a0, a0 + kPi / 2);
            cairo_restore(cr);
        };
        // Goes clockwise on screen from the top right; cairo_arc itself adds the straight edge
        // from the end of one corner to the start of the next.
        corner(x + w - rx, y + ry, -kPi / 2);
        corner(x + w - rx, y + h - ry, 0);
        corner(x + rx, y + h - ry, kPi / 2);
        corner(x + rx, y + ry, kPi);
        cairo_close_path(cr);
        break;
    }
    case Kind::Ellipse: {
        double rx = std::abs(it.w) / 2, ry = std::abs(it.h) / 2;
        if (rx <= 0 || ry <= 0) break;
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, std::min(it.x, it.x + it.w) + rx, std::min(it.y, it.y + it.h) + ry);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_close_path(cr);
        break;
    }
    case Kind::Path:
        // The path is not closed: cairo closes it implicitly for a fill, but a stroke leaves the
        // gap between last and first point.
        for (std::size_t i = 0; i + 1 < it.points.size(); i += 2) {
            if (i == 0)
                cairo_move_to(cr, it.points[i], it.points[i + 1]);
            else
                cairo_line_to(cr, it.points[i], it.points[i + 1]);
        }
        break;
    }
}

bool Graphics::asRectFills(std::vector<RectFill>& out) const {
    out.clear();
    for (const auto& it : m_items) {
        // The outline check comes first, so an outlined item without a fill also makes the result
        // false. out may then hold rectangles from earlier items and is complete only when true is
        // returned.
        if (strokes(it)) return false;
        if (!fills(it)) continue;
        // A rounded rectangle with a zero corner size is traced as a plain one, so it qualifies.
        const bool plainRect = it.kind == Kind::Rect || (it.kind == Kind::RoundRect && (it.ew <= 0 || it.eh <= 0));
        if (!plainRect) return false;
        out.push_back({Rect(std::min(it.x, it.x + it.w), std::min(it.y, it.y + it.h), std::abs(it.w), std::abs(it.h)),
                       it.style.fillColor, it.style.fillAlpha});
    }
    return true;
}

bool Graphics::fills(const Item& it) {
    return it.style.fill && it.style.fillAlpha > 0 && !(it.kind == Kind::Path && it.points.size() < 6);
}

bool Graphics::strokes(const Item& it) { return it.style.lineWidth > 0 && it.style.lineAlpha > 0; }

std::size_t Graphics::partCount() const {
    std::size_t n = 0;
    for (const auto& it : m_items) n += (fills(it) ? 1 : 0) + (strokes(it) ? 1 : 0);
    return n;
}

// Counts part down by what each item contributes. If the first item has fill and outline and the
// second only a fill, part 2 skips the first, becomes 0 and draws the second's fill. A part past
// the end draws nothing.
void Graphics::drawPart(cairo_t* cr, std::size_t part, double alpha) const {
    for (const auto& it : m_items) {
        const bool fill = fills(it), stroke = strokes(it);
        if (!fill && !stroke) continue;
        if (part >= (fill ? 1u : 0u) + (stroke ? 1u : 0u)) {
            part -= (fill ? 1u : 0u) + (stroke ? 1u : 0u);
            continue;
        }
        cairo_new_path(cr);
        tracePath(cr, it);
        // The else branch serves part 1 of a filled and outlined item, or part 0 of one that only
        // has an outline.
        if (fill && part == 0) {
            setColor(cr, it.style.fillColor, it.style.fillAlpha * alpha);
            cairo_fill(cr);
        } else {
            setColor(cr, it.style.lineColor, it.style.lineAlpha * alpha);
            cairo_set_line_width(cr, it.style.lineWidth);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        return;
    }
}

void Graphics::partColour(std::size_t part, std::uint32_t& rgb, double& alpha) const {
    for (const auto& it : m_items) {
        // && evaluates part-- only for a fill or outline that exists, which keeps the numbering
        // equal to drawPart's.
        if (fills(it) && part-- == 0) {
            rgb = it.style.fillColor, alpha = it.style.fillAlpha;
            return;
        }
        if (strokes(it) && part-- == 0) {
            rgb = it.style.lineColor, alpha = it.style.lineAlpha;
            return;
        }
    }
    rgb = 0, alpha = 0;
}

void Graphics::draw(cairo_t* cr, double alpha) const {
    for (const auto& it : m_items) {
        cairo_new_path(cr);
        tracePath(cr, it);
        if (fills(it)) {
            setColor(cr, it.style.fillColor, it.style.fillAlpha * alpha);
            // cairo_fill consumes the path, so it is preserved when an outline may follow.
            if (it.style.lineWidth > 0)
                cairo_fill_preserve(cr);
            else
                cairo_fill(cr);
        }
        if (strokes(it)) {
            setColor(cr, it.style.lineColor, it.style.lineAlpha * alpha);
            cairo_set_line_width(cr, it.style.lineWidth);
            cairo_stroke(cr);
        }
        // Drops a path left over when the outline was fully transparent or the item painted
        // nothing.
        cairo_new_path(cr);
    }
}

}  // namespace velmora::rt
