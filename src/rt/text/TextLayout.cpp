/*
 * Lays text out as one PangoLayout per line-break-separated paragraph and answers measuring,
 * caret, hit and drawing requests from the result. Setters only store values and mark what is
 * stale; the requests call ensureBuilt(), which rebuilds everything, shifts the paragraphs
 * sideways or does nothing. Pango works in bytes and scaled units relative to one paragraph, so
 * results are converted with byteStart, offsetX, offsetY and kScale. Indices from callers count
 * characters and are resolved against m_shown, the text actually drawn, which may be masked.
 */
#include "rt/text/TextLayout.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "rt/text/Utf8.hpp"

namespace velmora::rt {

namespace {

// Pango positions are integers in units of 1/PANGO_SCALE pixel. As a double, this keeps the
// fraction when dividing.
constexpr double kScale = PANGO_SCALE;

// One context for every layout. Metrics are taken without hinting and glyph positions are not
// rounded, so a layout measured once draws the same at any scale without being laid out again.
PangoContext* sharedContext() {
    // Built on first use and kept for the life of the process.
    static PangoContext* ctx = [] {
        PangoFontMap* map = pango_cairo_font_map_new();
        PangoContext* c = pango_font_map_create_context(map);
        g_object_unref(map);  // the context keeps its own reference
        cairo_font_options_t* fo = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, fo);
        cairo_font_options_destroy(fo);
        pango_context_set_round_glyph_positions(c, FALSE);
        return c;
    }();
    return ctx;
}

// The caller owns the returned description and has to free it.
PangoFontDescription* describe(const TextFormat& f) {
    PangoFontDescription* d = pango_font_description_new();
    const std::string family = TextLayout::familyFor(f.font.value_or("Arial"));
    pango_font_description_set_family(d, family.c_str());
    const double size = std::clamp(f.size.value_or(12.0), 1.0, 1000.0);
    // An absolute size is in device units and not in points, so the font resolution plays no part.
    pango_font_description_set_absolute_size(d, size * kScale);
    pango_font_description_set_weight(d, f.bold.value_or(false) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, f.italic.value_or(false) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// Offsets are bytes within the paragraph, the end exclusive. The list takes ownership of the
// attribute, so callers must not free it.
void insertAttr(PangoAttrList* list, PangoAttribute* a, std::size_t start, std::size_t end) {
    a->start_index = static_cast<guint>(start);
    a->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, a);
}

std::uint16_t channel16(std::uint32_t rgb, int shift) {
    // 257 spreads 8 bits exactly over 16: 0xFF becomes 65535 and 0x80 becomes 32896.
    return static_cast<std::uint16_t>(((rgb >> shift) & 0xFF) * 257);
}

}  // namespace

std::string TextLayout::familyFor(std::string_view fontName) {
    if (fontName.empty() || fontName == "_sans") return "sans-serif";
    if (fontName == "_serif") return "serif";
    if (fontName == "_typewriter") return "monospace";
    // Unknown names fall back to the generic sans-serif font instead of fontconfig's first pick.
    return std::string(fontName) + ",sans-serif";
}

TextLayout::TextLayout() = default;

TextLayout::~TextLayout() { clear(); }

// Paragraphs hold bare pointers that own one reference each, so these are released before the
// vector is emptied. Const because ensureBuilt() calls it on the cached state.
void TextLayout::clear() const {
    for (auto& p : m_paragraphs) {
        if (p.layout) g_object_unref(p.layout);
    }
    m_paragraphs.clear();
    m_lines.clear();
}

void TextLayout::setContent(const StyledText& content, bool masked) {
    m_content = content;
    if (!masked) {
        m_shown = content;
    } else {
        // One "*" per character, each in the format of the character it hides.
        StyledText shown;
        // Carries the format over even when there are no spans, so an empty masked field keeps its
        // font and caret height.
        shown.assign("", content.formatAt(0));
        const std::string& s = content.text();
        for (const auto& span : content.spans()) {
            // Counts characters, not bytes: a two-byte "é" gives one "*". Character indices
            // therefore mean the same in both texts, while byte offsets may differ.
            const std::size_t n = utf8::length(std::string_view(s).substr(span.begin, span.end - span.begin));
            shown.append(std::string(n, '*'), span.format);
        }
        m_shown = std::move(shown);
    }
    m_dirty = true;
}

void TextLayout::setAvailableWidth(double width) {
    // A field narrower than its gutters asks for a negative width, which counts as 0.
    width = std::max(0.0, width);
    if (width == m_available) return;
    m_available = width;
    // Unwrapped text keeps its lines; only the alignment offsets move.
    if (m_wrap) m_dirty = true;
    else m_placeDirty = true;
}

void TextLayout::placeParagraphs() const {
    m_placeDirty = false;
    for (auto& p : m_paragraphs) {
        p.offsetX = 0;
        // Wrapped paragraphs were already aligned by Pango within their own width, so a second
        // offset would move them twice. Otherwise, with 96 available and a paragraph 56 wide,
        // CENTER gives 20 and RIGHT 40; text wider than the space gets a negative offset.
        if (m_wrap) continue;
        if (p.align == TextFormatAlign::CENTER) p.offsetX = (m_available - p.width) / 2.0;
        else if (p.align == TextFormatAlign::RIGHT) p.offsetX = m_available - p.width;
    }
    for (auto& l : m_lines) {
        // pangoX is relative to the paragraph and is kept apart from metrics.x, so placing can be
        // repeated without adding up.
        l.metrics.x = m_paragraphs[static_cast<std::size_t>(l.paragraph)].offsetX + l.pangoX;
    }
}

void TextLayout::setWordWrap(bool wrap) {
    if (wrap == m_wrap) return;
    m_wrap = wrap;
    m_dirty = true;
}

void TextLayout::ensureBuilt() const {
    if (!m_dirty) {
        if (m_placeDirty) placeParagraphs();
        return;
    }
    m_dirty = false;
    ++m_builds;
    clear();
    m_textWidth = 0;
    m_textHeight = 0;
    const std::string& s = m_shown.text();
    double y = 0;
    std::size_t start = 0;
    // Runs at least once, so an empty text still has one paragraph, one line and a caret position.
    // A final line break opens an empty paragraph: "ab\n" yields one starting at byte 0 and one at
    // byte 3.
    for (;;) {
        std::size_t end = s.find('\n', start);
        if (end == std::string::npos) end = s.size();

        Paragraph p;
        p.byteStart = start;
        p.layout = pango_layout_new(sharedContext());
        pango_layout_set_text(p.layout, s.data() + start, static_cast<int>(end - start));
        // The format at the paragraph's first byte decides its alignment and leading, and its font
        // gives an empty paragraph its height.
        const TextFormat pf = m_shown.formatAt(m_shown.charIndex(start));
        PangoFontDescription* base = describe(pf);
        pango_layout_set_font_description(p.layout, base);
        pango_font_description_free(base);

        PangoAttrList* attrs = pango_attr_list_new();
        for (const auto& span : m_shown.spans()) {
            // Cuts the span down to this paragraph and then rebases it: span [2, 9) in paragraph
            // [4, 7) becomes [0, 3). Spans outside the paragraph, or holding just its line break,
            // come out empty and are skipped.
            const std::size_t b = std::max(span.begin, start);
            const std::size_t e = std::min(span.end, end);
            if (b >= e) continue;
            const TextFormat& f = span.format;
            const std::size_t lb = b - start;
            const std::size_t le = e - start;
            PangoFontDescription* d = describe(f);
            insertAttr(attrs, pango_attr_font_desc_new(d), lb, le);
            pango_font_description_free(d);
            const std::uint32_t rgb = f.color.value_or(0);
            insertAttr(attrs, pango_attr_foreground_new(channel16(rgb, 16), channel16(rgb, 8), channel16(rgb, 0)), lb, le);
            if (f.underline.value_or(false)) insertAttr(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), lb, le);
            const double ls = f.letterSpacing.value_or(0.0);
            if (ls != 0.0) insertAttr(attrs, pango_attr_letter_spacing_new(static_cast<int>(ls * kScale)), lb, le);
        }
        pango_layout_set_attributes(p.layout, attrs);
        pango_attr_list_unref(attrs);

        p.leading = pf.leading.value_or(0.0);
        pango_layout_set_spacing(p.layout, static_cast<int>(p.leading * kScale));
        const TextFormatAlign align = pf.align.value_or(TextFormatAlign::LEFT);
        // Without wrapping Pango gets no width and so has nothing to align within;
        // placeParagraphs() does that part, and justified text stays at the left.
        if (m_wrap) {
            pango_layout_set_width(p.layout, static_cast<int>(std::max(1.0, m_available) * kScale));
            pango_layout_set_wrap(p.layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_alignment(p.layout, align == TextFormatAlign::CENTER  ? PANGO_ALIGN_CENTER
                                                 : align == TextFormatAlign::RIGHT ? PANGO_ALIGN_RIGHT
                                                                                   : PANGO_ALIGN_LEFT);
            pango_layout_set_justify(p.layout, align == TextFormatAlign::JUSTIFY);
        }

        PangoRectangle logical;
        // The logical rectangle includes line height and spaces, unlike the ink rectangle, so
        // measurements do not depend on which letters are used.
        pango_layout_get_extents(p.layout, nullptr, &logical);
        p.width = logical.width / kScale;
        p.height = logical.height / kScale;
        p.align = align;
        p.offsetY = y;

        PangoLayoutIter* it = pango_layout_get_iter(p.layout);
        do {
            PangoRectangle lr;
            pango_layout_iter_get_line_extents(it, nullptr, &lr);
            const int baseline = pango_layout_iter_get_baseline(it);
            Line line;
            // The index this paragraph will have once it is pushed below; the push must therefore
            // stay after this loop.
            line.paragraph = static_cast<int>(m_paragraphs.size());
            line.pangoX = lr.x / kScale;
            line.metrics.y = p.offsetY + lr.y / kScale;
            line.metrics.width = lr.width / kScale;
            line.metrics.height = lr.height / kScale;
            // The baseline is measured from the top of the paragraph, so the line's own top is
            // taken off to get its ascent.
            line.metrics.ascent = (baseline - lr.y) / kScale;
            line.metrics.descent = line.metrics.height - line.metrics.ascent;
            line.metrics.leading = p.leading;
            m_textWidth = std::max(m_textWidth, line.metrics.width);
            m_lines.push_back(line);
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);

        m_paragraphs.push_back(p);
        y += p.height;
        // Recorded before the leading is added, so no gap follows the last paragraph: two
        // paragraphs 14 high with leading 2 measure 30.
        m_textHeight = y;
        if (end >= s.size()) break;
        y += p.leading;
        start = end + 1;
    }
    // An empty text measures 0 by 0, although its one line keeps its metrics.
    if (s.empty()) {
        m_textWidth = 0;
        m_textHeight = 0;
    }
    // Negative leading can pull the sum below zero.
    m_textHeight = std::max(0.0, m_textHeight);
    placeParagraphs();
}

double TextLayout::textWidth() const {
    ensureBuilt();
    return m_textWidth;
}

double TextLayout::textHeight() const {
    ensureBuilt();
    return m_textHeight;
}

int TextLayout::numLines() const {
    ensureBuilt();
    return static_cast<int>(m_lines.size());
}

TextLineMetrics TextLayout::lineMetrics(int line) const {
    ensureBuilt();
    if (line < 0 || line >= static_cast<int>(m_lines.size())) return {};
    return m_lines[static_cast<std::size_t>(line)].metrics;
}

std::size_t TextLayout::shownByte(int index) const { return m_shown.byteOffset(index); }

TextLayout::Caret TextLayout::caretAt(int index) const {
    ensureBuilt();
    Caret c;
    if (m_paragraphs.empty()) return c;
    const std::size_t b = shownByte(index);
    std::size_t pi = 0;
    for (std::size_t i = 0; i < m_paragraphs.size(); ++i) {
        // Paragraphs are in byte order, so the last one starting at or before the offset wins. In
        // "ab\ncd" they start at 0 and 3: index 2 is the end of the first line, index 3 the start
        // of the second.
        if (m_paragraphs[i].byteStart <= b) pi = i;
    }
    const Paragraph& p = m_paragraphs[pi];
    PangoRectangle strong;
    pango_layout_get_cursor_pos(p.layout, static_cast<int>(b - p.byteStart), &strong, nullptr);
    c.x = p.offsetX + strong.x / kScale;
    c.y = p.offsetY + strong.y / kScale;
    c.height = strong.height / kScale;
    return c;
}

int TextLayout::indexAt(double x, double y) const {
    ensureBuilt();
    if (m_paragraphs.empty()) return 0;
    // A point above the text falls to the first paragraph and one below it to the last.
    std::size_t pi = 0;
    for (std::size_t i = 0; i < m_paragraphs.size(); ++i) {
        if (m_paragraphs[i].offsetY <= y) pi = i;
    }
    const Paragraph& p = m_paragraphs[pi];
    int index = 0;
    int trailing = 0;
    // The return value, which tells whether the point was inside, is not needed: outside the text
    // Pango still reports the nearest position.
    pango_layout_xy_to_index(p.layout, static_cast<int>((x - p.offsetX) * kScale),
                             static_cast<int>((y - p.offsetY) * kScale), &index, &trailing);
    // index is a byte offset but trailing counts characters, so it is added after the conversion.
    // The right half of a leading "é" gives index 0 and trailing 1, hence character 1.
    return m_shown.charIndex(p.byteStart + static_cast<std::size_t>(index)) + trailing;
}

int TextLayout::missingGlyphCount() const {
    ensureBuilt();
    int missing = 0;
    for (const auto& p : m_paragraphs) {
        PangoLayoutIter* it = pango_layout_get_iter(p.layout);
        do {
            PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
            // A null run marks the end of a line. In a do-while, continue jumps to the condition,
            // so the iterator still advances.
            if (!run) continue;
            for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
                if (run->glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) ++missing;
            }
        } while (pango_layout_iter_next_run(it));
        pango_layout_iter_free(it);
    }
    return missing;
}

// Draws run by run so that alpha can be combined with each run's own colour. x and y are the top
// left of the whole text.
void TextLayout::draw(cairo_t* cr, double x, double y, double alpha) const {
    ensureBuilt();
    if (m_shown.empty()) return;
    cairo_save(cr);
    for (const auto& p : m_paragraphs) {
        PangoLayoutIter* it = pango_layout_get_iter(p.layout);
        do {
            PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
            if (!run) continue;
            PangoRectangle rr;
            pango_layout_iter_get_run_extents(it, nullptr, &rr);
            const double baseline = pango_layout_iter_get_baseline(it) / kScale;
            double r = 0, g = 0, b = 0;
            bool underline = false;
            // Colour and underline are read back from the attributes Pango attached to the run;
            // without a foreground attribute it is drawn black. Letter spacing needs no handling,
            // being part of the glyph positions already.
            for (GSList* l = run->item->analysis.extra_attrs; l; l = l->next) {
                auto* attr = static_cast<PangoAttribute*>(l->data);
                if (attr->klass->type == PANGO_ATTR_FOREGROUND) {
                    const PangoColor& col = reinterpret_cast<PangoAttrColor*>(attr)->color;
                    r = col.red / 65535.0;
                    g = col.green / 65535.0;
                    b = col.blue / 65535.0;
                } else if (attr->klass->type == PANGO_ATTR_UNDERLINE) {
                    underline = reinterpret_cast<PangoAttrInt*>(attr)->value != PANGO_UNDERLINE_NONE;
                }
            }
            cairo_set_source_rgba(cr, r, g, b, alpha);
            // Run extents and baseline are relative to the paragraph's layout, so its offsets are
            // added to reach the caller's origin.
            const double ox = x + p.offsetX + rr.x / kScale;
            const double oy = y + p.offsetY + baseline;
            cairo_move_to(cr, ox, oy);
            pango_cairo_show_glyph_string(cr, run->item->analysis.font, run->glyphs);
            if (underline) {
                PangoFontMetrics* m = pango_font_get_metrics(run->item->analysis.font, nullptr);
                // Pango counts the underline position upwards from the baseline while cairo's y
                // grows downwards, hence the sign change: -1536 units become 1.5 below the
                // baseline.
                const double pos = -pango_font_metrics_get_underline_position(m) / kScale;
                // At least 1 unit thick, so the line stays visible in small fonts.
                const double thick = std::max(1.0, pango_font_metrics_get_underline_thickness(m) / kScale);
                pango_font_metrics_unref(m);
                cairo_rectangle(cr, ox, oy + pos, rr.width / kScale, thick);
                cairo_fill(cr);
            }
        } while (pango_layout_iter_next_run(it));
        pango_layout_iter_free(it);
    }
    cairo_restore(cr);
}

}  // namespace velmora::rt
