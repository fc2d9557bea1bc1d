#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <cairo.h>

#include "rt/text/StyledText.hpp"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoContext PangoContext;

namespace velmora::rt {

// Metrics of one visual line, in pixels, relative to the text origin (top-left of the text,
// inside the field gutter).
struct TextLineMetrics {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double ascent = 0;
    double descent = 0;
    double leading = 0;
};

// Lays out styled text with Pango: one Pango layout per paragraph (so each line break can start
// a paragraph with its own alignment and leading), word wrap at the available width, font
// names resolved through fontconfig with its fallback for missing glyphs (Japanese).
//
// Layouts are built lazily on the first measure or draw and kept until the content, the width
// or the wrapping changes; buildCount() tells how often that happened.
class TextLayout {
public:
    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The text to lay out; `masked` shows one "*" per character (password fields).
    void setContent(const StyledText& content, bool masked = false);
    // Room for the text (field width without gutters); wrapping and alignment use it.
    void setAvailableWidth(double width);
    void setWordWrap(bool wrap);

    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    TextLineMetrics lineMetrics(int line) const;

    // Caret rectangle (x, top, height) before character `index` of the content.
    struct Caret {
        double x = 0, y = 0, height = 0;
    };
    Caret caretAt(int index) const;
    // Character index nearest to a point of the text (for placing the caret on a click).
    int indexAt(double x, double y) const;

    // Draws the text with its top-left at (x, y) of the cairo context's user space, each run in
    // its own colour multiplied by `alpha`.
    void draw(cairo_t* cr, double x, double y, double alpha) const;

    std::uint64_t buildCount() const { return m_builds; }
    // Glyphs no installed font could supply (drawn as boxes); 0 when every character has a font.
    int missingGlyphCount() const;

    // Pango family list for a font name of the game ("Arial", "_sans", "_serif", "_typewriter" ...).
    static std::string familyFor(std::string_view fontName);

private:
    struct Paragraph {
        PangoLayout* layout = nullptr;
        std::size_t byteStart = 0;  // in the shown text
        TextFormatAlign align = TextFormatAlign::LEFT;
        double offsetX = 0;         // manual alignment of an unwrapped paragraph
        double offsetY = 0;
        double width = 0;
        double height = 0;
        double leading = 0;
    };
    struct Line {
        int paragraph = 0;
        double pangoX = 0;  // x inside the paragraph's layout
        TextLineMetrics metrics;
    };

    void ensureBuilt() const;
    // Aligns unwrapped paragraphs inside the available width (no new Pango layout needed).
    void placeParagraphs() const;
    void clear() const;
    std::size_t shownByte(int index) const;

    StyledText m_content;
    StyledText m_shown;  // m_content, or its mask
    double m_available = 0;
    bool m_wrap = false;

    mutable bool m_dirty = true;
    mutable bool m_placeDirty = true;
    mutable std::vector<Paragraph> m_paragraphs;
    mutable std::vector<Line> m_lines;
    mutable double m_textWidth = 0;
    mutable double m_textHeight = 0;
    mutable std::uint64_t m_builds = 0;
};

}  // namespace velmora::rt
