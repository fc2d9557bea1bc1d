/*
 * Exercises TextLayout by laying out styled text, then checking its measures or drawing it onto
 * small Cairo surfaces and inspecting the pixels. A typical test builds a StyledText, hands it to
 * setContent(), sets width or wrapping, and reads textWidth(), lineMetrics() or caretAt(). Checks
 * are largely relations and tolerances, since exact glyph sizes depend on the fonts in use. Some
 * tests do rely on the font setup: the Arial, Japanese and missing-glyph checks fail if fontconfig
 * resolves those names or characters differently.
 */
#include <gtest/gtest.h>

#include "rt/text/HtmlText.hpp"
#include "rt/text/TextLayout.hpp"
#include "rt/text/Utf8.hpp"
#include "TextTestUtil.hpp"

namespace velmora::rt {
namespace {

using test::countInked;
using test::makeSurface;

// Sanitizing comes before assign(), so malformed bytes are already replacement characters when the
// layout sees them, and indices in the tests count characters of the sanitized text.
StyledText plain(std::string_view text, double size = 20, std::uint32_t color = 0x000000) {
    StyledText t;
    t.assign(utf8::sanitize(text), TextFormat("Arial", size, color));
    return t;
}

// Wider than 400 at the default size 20, so lines of at most 200 need three or more of them.
const char* kSentence = "The quick brown fox jumps over the lazy dog while the cat watches from the fence";

TEST(TextLayout, LongSentenceWrapsAtTheAvailableWidth) {
    TextLayout layout;
    layout.setContent(plain(kSentence));
    layout.setAvailableWidth(200);
    // Wrapping is off until setWordWrap(true), so the available width alone does not split the
    // line.
    EXPECT_EQ(layout.numLines(), 1);
    const double oneLine = layout.textWidth();
    EXPECT_GT(oneLine, 400);

    layout.setWordWrap(true);
    EXPECT_GE(layout.numLines(), 3);
    EXPECT_LE(layout.textWidth(), 200.0);
    // The top of a line must equal the bottom of the one before, starting from 0; the last bottom
    // is then the total height.
    double previousBottom = 0;
    for (int i = 0; i < layout.numLines(); ++i) {
        const TextLineMetrics m = layout.lineMetrics(i);
        EXPECT_LE(m.width, 200.0) << "line " << i;
        EXPECT_GT(m.width, 0.0) << "line " << i;
        EXPECT_NEAR(m.y, previousBottom, 0.01) << "lines follow each other";
        previousBottom = m.y + m.height;
    }
    EXPECT_NEAR(layout.textHeight(), previousBottom, 0.01);
    // Out-of-range lines read as zero.
    EXPECT_EQ(layout.lineMetrics(layout.numLines()).height, 0.0);
    EXPECT_EQ(layout.lineMetrics(-1).width, 0.0);
}

// The word has no space to break at, so staying within 80 is possible only if wrapping may fall
// back to breaking between characters.
TEST(TextLayout, AWordLongerThanTheWidthIsBrokenInside) {
    TextLayout layout;
    layout.setContent(plain("Supercalifragilisticexpialidocious"));
    layout.setAvailableWidth(80);
    layout.setWordWrap(true);
    EXPECT_GE(layout.numLines(), 2);
    EXPECT_LE(layout.textWidth(), 80.0);
}

TEST(TextLayout, MeasuresGrowWithFontSize) {
    // Starting from 0 makes the first pass check that the smallest size measures more than
    // nothing.
    double lastW = 0, lastH = 0;
    for (const double size : {9.0, 12.0, 18.0, 24.0, 36.0}) {
        TextLayout layout;
        layout.setContent(plain("Velmora 123", size));
        SCOPED_TRACE(size);
        EXPECT_GT(layout.textWidth(), lastW);
        EXPECT_GT(layout.textHeight(), lastH);
        // A line is about as high as the font size (ascent + descent of a sans font).
        EXPECT_GT(layout.textHeight(), size * 0.9);
        EXPECT_LT(layout.textHeight(), size * 1.6);
        lastW = layout.textWidth();
        lastH = layout.textHeight();
    }
}

TEST(TextLayout, LineBreaksAndLeadingAddHeight) {
    TextLayout one, two, spaced;
    one.setContent(plain("A"));
    two.setContent(plain("A\nB"));
    StyledText withLeading = plain("A\nB");
    // Only leading is set here. The height checks below hold only if applying this format leaves
    // the font and size of the text as they were. The range 0 to 3 covers A, the line break and B.
    TextFormat lead;
    lead.leading = 10;
    withLeading.applyFormat(lead, 0, 3);
    spaced.setContent(withLeading);
    EXPECT_EQ(two.numLines(), 2);
    EXPECT_NEAR(two.textHeight(), 2 * one.textHeight(), 0.5);
    // Leading counts between lines, not once per line: two lines gain 10, not 20.
    EXPECT_NEAR(spaced.textHeight(), two.textHeight() + 10, 0.5);
    EXPECT_NEAR(spaced.lineMetrics(1).y, one.textHeight() + 10, 0.5);
    // Leading also spaces the lines of one wrapped paragraph, and may be negative.
    auto wrappedHeight = [](double leading) {
        StyledText t = plain(kSentence);
        TextFormat f;
        f.leading = leading;
        t.applyFormat(f, 0, t.length());
        TextLayout l;
        l.setContent(t);
        l.setWordWrap(true);
        l.setAvailableWidth(200);
        return std::make_pair(l.textHeight(), l.numLines());
    };
    const auto [h0, lines] = wrappedHeight(0);
    // With a single line there would be no gap, and the leading checks below would pass without
    // testing anything, so the test stops here.
    ASSERT_GE(lines, 3);
    // A paragraph of n lines has n - 1 gaps. With 4 lines, a leading of 6 adds 18 and a leading of
    // -3 takes away 9.
    EXPECT_NEAR(wrappedHeight(6).first, h0 + 6 * (lines - 1), 0.5);
    EXPECT_NEAR(wrappedHeight(-3).first, h0 - 3 * (lines - 1), 0.5);
    // An empty last line still counts as a line.
    TextLayout trailing;
    trailing.setContent(plain("A\n"));
    EXPECT_EQ(trailing.numLines(), 2);
}

TEST(TextLayout, EmptyTextMeasuresZeroButKeepsACaretLine) {
    TextLayout layout;
    layout.setContent(plain(""));
    EXPECT_EQ(layout.textWidth(), 0.0);
    EXPECT_EQ(layout.textHeight(), 0.0);
    EXPECT_EQ(layout.numLines(), 1);
    // The height is 0 for empty text, yet the caret keeps the height of a line, so the two must
    // not be derived from each other.
    EXPECT_GT(layout.caretAt(0).height, 10.0);
}

// One alignment setup. The name ends up in the test name; wrap is varied because the same x is
// expected with wrapping on and off.
struct AlignCase {
    const char* name;
    TextFormatAlign align;
    bool wrap;
    double expectedFraction;  // where the free space goes: 0 left, 0.5 centre, 1 right
};

class TextLayoutAlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextLayoutAlignTest, PlacesTheLineInTheAvailableWidth) {
    const auto& c = GetParam();
    StyledText t = plain("Short");
    TextFormat f;
    f.align = c.align;
    t.applyFormat(f, 0, 5);
    TextLayout layout;
    layout.setContent(t);
    layout.setWordWrap(c.wrap);
    layout.setAvailableWidth(300);
    const TextLineMetrics m = layout.lineMetrics(0);
    EXPECT_NEAR(m.x, (300 - m.width) * c.expectedFraction, 1.0);
    // Alignment shows in the pixels too: the ink starts near the computed x.
    auto s = makeSurface(320, 40);
    cairo_t* cr = cairo_create(s.get());
    layout.draw(cr, 0, 0, 1.0);
    cairo_destroy(cr);
    // Starts beyond the surface width, so a drawing without ink leaves 10000 and fails the check
    // below.
    int minX = 10000;
    test::forEachPixel(s.get(), [&](int x, int, int a, int, int, int) {
        // Faint antialiased edge pixels are ignored, so the smallest x belongs to visible ink.
        if (a > 64) minX = std::min(minX, x);
    });
    // The tolerance leaves room for the blank margin a glyph has before its first ink.
    EXPECT_NEAR(minX, m.x, 4.0);
}

// The last argument turns the case name into the test suffix, which must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Alignments, TextLayoutAlignTest,
                         ::testing::Values(AlignCase{"left", TextFormatAlign::LEFT, false, 0.0},
                                           AlignCase{"center", TextFormatAlign::CENTER, false, 0.5},
                                           AlignCase{"right", TextFormatAlign::RIGHT, false, 1.0},
                                           AlignCase{"center_wrapped", TextFormatAlign::CENTER, true, 0.5},
                                           AlignCase{"right_wrapped", TextFormatAlign::RIGHT, true, 1.0}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// buildCount() is followed through a series of changes, so the order of the steps matters: each
// expected count includes the builds before it.
TEST(TextLayout, KeepsItsPangoLayoutUntilSomethingChanges) {
    TextLayout layout;
    layout.setContent(plain("Static label"));
    layout.setAvailableWidth(200);
    auto s = makeSurface(220, 40);
    cairo_t* cr = cairo_create(s.get());
    // Drawing and measuring alternate to show that both share one build, rather than one
    // invalidating the other.
    for (int frame = 0; frame < 10; ++frame) {
        layout.draw(cr, 0, 0, 1.0);
        (void)layout.textWidth();
    }
    EXPECT_EQ(layout.buildCount(), 1u);
    // Unwrapped text only moves when the width changes.
    layout.setAvailableWidth(250);
    layout.draw(cr, 0, 0, 1.0);
    EXPECT_EQ(layout.buildCount(), 1u);
    // Wrapped text is laid out again for a new width, once.
    layout.setWordWrap(true);
    layout.draw(cr, 0, 0, 1.0);
    EXPECT_EQ(layout.buildCount(), 2u);
    layout.setAvailableWidth(120);
    layout.draw(cr, 0, 0, 1.0);
    layout.draw(cr, 0, 0, 1.0);
    // Two draws after one width change add a single build, so the second draw reuses the first
    // one's layout.
    EXPECT_EQ(layout.buildCount(), 3u);
    // The width is already 120, so setting it again must not count; the one extra build comes from
    // the new content.
    layout.setAvailableWidth(120);
    layout.setContent(plain("Other"));
    layout.draw(cr, 0, 0, 1.0);
    EXPECT_EQ(layout.buildCount(), 4u);
    cairo_destroy(cr);
}

TEST(TextLayout, FontNamesMapToFontconfigFamilies) {
    EXPECT_EQ(TextLayout::familyFor("_sans"), "sans-serif");
    EXPECT_EQ(TextLayout::familyFor(""), "sans-serif");
    EXPECT_EQ(TextLayout::familyFor("_serif"), "serif");
    EXPECT_EQ(TextLayout::familyFor("_typewriter"), "monospace");
    // A named family is kept in front, with the generic family after it as a fallback.
    EXPECT_EQ(TextLayout::familyFor("Arial"), "Arial,sans-serif");
}

TEST(TextLayout, ArialIsDrawnWithTheMetricCompatibleLiberationSans) {
    auto widthIn = [](const char* font) {
        StyledText t;
        t.assign("Arial metrics: WWW iii 0123456789", TextFormat(font, 24, 0));
        TextLayout l;
        l.setContent(t);
        return l.textWidth();
    };
    EXPECT_NEAR(widthIn("Arial"), widthIn("Liberation Sans"), 0.01);
    // Shows that widthIn() really depends on the font; otherwise the equality above would hold for
    // any two names.
    EXPECT_GT(std::abs(widthIn("Arial") - widthIn("DejaVu Sans")), 5.0) << "a different font measures differently";
    // An unknown name falls back to the generic sans-serif font.
    EXPECT_NEAR(widthIn("No Such Font Family"), widthIn("_sans"), 0.01);
}

TEST(TextLayout, JapaneseTextFindsGlyphsAndRenders) {
    for (const char* font : {"Arial", "_sans"}) {
        SCOPED_TRACE(font);
        StyledText t;
        t.assign("\xE6\x8E\xA5\xE7\xB6\x9A\xE4\xB8\xAD\xE3\x81\xA7\xE3\x81\x99", TextFormat(font, 24, 0x000000));  // 接続中です
        TextLayout layout;
        layout.setContent(t);
        // Zero here means that fallback found a glyph for every character, even though the
        // requested family need not contain Japanese.
        EXPECT_EQ(layout.missingGlyphCount(), 0);
        // Five full-width characters: roughly five em wide.
        EXPECT_GT(layout.textWidth(), 24 * 4.0);
        auto s = makeSurface(200, 40);
        cairo_t* cr = cairo_create(s.get());
        layout.draw(cr, 0, 0, 1.0);
        cairo_destroy(cr);
        // The threshold of 128 counts solid ink only, so a blank or barely visible result fails.
        EXPECT_GT(countInked(s.get(), 128), 300);
    }
}

TEST(TextLayout, CharactersNoFontHasCountAsMissing) {
    TextLayout layout;
    // The literal is split because a hex escape takes in all hex digits after it, and b is one.
    layout.setContent(plain("a\xEE\x80\x80" "b"));  // a private-use character between two letters
    EXPECT_EQ(layout.missingGlyphCount(), 1);
}

TEST(TextLayout, InvalidUtf8DrawsReplacementCharacters) {
    // FF and FE are not valid lead bytes, and the final C3 lacks its continuation byte, so three
    // replacement characters result.
    const StyledText bad = plain("ab\xFF\xFE" "cd\xC3");
    EXPECT_EQ(bad.text(), "ab\xEF\xBF\xBD\xEF\xBF\xBD" "cd\xEF\xBF\xBD");
    TextLayout withBad, clean;
    withBad.setContent(bad);
    clean.setContent(plain("abcd"));
    // The replacement character is itself drawn from a font, so it must not count as missing.
    EXPECT_EQ(withBad.missingGlyphCount(), 0);
    EXPECT_GT(withBad.textWidth(), clean.textWidth() + 20);
    auto s = makeSurface(200, 40);
    cairo_t* cr = cairo_create(s.get());
    withBad.draw(cr, 0, 0, 1.0);
    cairo_destroy(cr);
    EXPECT_GT(countInked(s.get()), 50);
}

TEST(TextLayout, EachRunDrawsInItsOwnColourWithAlpha) {
    TextLayout layout;
    layout.setContent(HtmlText::parse("<font color='#ff0000'>RRRR</font><font color='#0000ff'>BBBB</font>",
                                      TextFormat("Arial", 24, 0)));
    // Index 4 lies between the last R and the first B, so its caret x is the border between the
    // two colours.
    const double split = layout.caretAt(4).x;
    ASSERT_GT(split, 10.0);
    auto s = makeSurface(200, 40);
    cairo_t* cr = cairo_create(s.get());
    layout.draw(cr, 0, 0, 0.5);
    cairo_destroy(cr);
    int redLeft = 0, blueLeft = 0, redRight = 0, blueRight = 0, maxAlpha = 0;
    test::forEachPixel(s.get(), [&](int x, int, int a, int r, int, int b) {
        if (a == 0) return;
        maxAlpha = std::max(maxAlpha, a);
        // A pixel with both red and blue counts as neither colour, so only unmixed ink is tallied
        // on each side.
        const bool red = r > 0 && b == 0, blue = b > 0 && r == 0;
        if (x < split) {
            redLeft += red;
            blueLeft += blue;
        } else {
            redRight += red;
            blueRight += blue;
        }
    });
    EXPECT_GT(redLeft, 50);
    EXPECT_GT(blueRight, 50);
    EXPECT_EQ(blueLeft, 0);
    EXPECT_EQ(redRight, 0);
    EXPECT_LE(maxAlpha, 129);  // drawn at half opacity
    // Full coverage at 0.5 gives about 127.5 of 255. The upper bound allows for rounding, and this
    // lower one proves that some pixels are nearly fully covered.
    EXPECT_GE(maxAlpha, 100);
}

TEST(TextLayout, BoldUnderlineAndLetterSpacingChangeTheOutput) {
    // Returns the measured width and the number of pixels at least half opaque, so a style can be
    // checked for its effect on layout and on drawing.
    auto inkOf = [](const StyledText& t) {
        TextLayout l;
        l.setContent(t);
        auto s = makeSurface(300, 40);
        cairo_t* cr = cairo_create(s.get());
        l.draw(cr, 0, 0, 1.0);
        cairo_destroy(cr);
        return std::make_pair(l.textWidth(), countInked(s.get(), 128));
    };
    const TextFormat regular("Arial", 20, 0);
    StyledText a, b, u, sp;
    a.assign("Measure me", regular);
    // Each variant copies the regular format and changes one field, so a difference in width or
    // ink comes from that field alone.
    TextFormat bf = regular;
    bf.bold = true;
    b.assign("Measure me", bf);
    TextFormat uf = regular;
    uf.underline = true;
    u.assign("Measure me", uf);
    TextFormat sf = regular;
    sf.letterSpacing = 3;
    sp.assign("Measure me", sf);
    const auto [wa, ia] = inkOf(a);
    const auto [wb, ib] = inkOf(b);
    const auto [wu, iu] = inkOf(u);
    const auto [ws, is] = inkOf(sp);
    EXPECT_GT(wb, wa);
    EXPECT_GT(ib, ia);
    EXPECT_NEAR(wu, wa, 0.5);
    EXPECT_GT(iu, ia + 50);  // the underline itself
    // The text has ten characters including the space, so spacing of 3 adds about 30. The
    // tolerance also admits 27, where the last character gets no spacing.
    EXPECT_NEAR(ws, wa + 3 * 10, 4.0);
    (void)is;
}

TEST(TextLayout, MaskedContentShowsOneStarPerCharacter) {
    TextLayout masked, stars;
    // The text is four characters in six bytes; masking by byte would give six stars and a wider
    // line.
    masked.setContent(plain("p\xE6\x97\xA5ss"), true);
    stars.setContent(plain("****"));
    EXPECT_NEAR(masked.textWidth(), stars.textWidth(), 0.01);
}

TEST(TextLayout, CaretAndHitIndexAgree) {
    TextLayout layout;
    layout.setContent(plain("abc\ndef"));
    const auto c0 = layout.caretAt(0);
    const auto c2 = layout.caretAt(2);
    // Index 3 is the line break and 4 the start of the second line, so 5 lies between d and e.
    const auto c5 = layout.caretAt(5);
    EXPECT_NEAR(c0.x, 0.0, 0.01);
    EXPECT_GT(c2.x, c0.x);
    EXPECT_GT(c5.y, c0.y + 10);
    // Half a unit right of the caret and halfway down the line is a point clearly inside the line,
    // where the nearest caret position is still the same index.
    EXPECT_EQ(layout.indexAt(c2.x + 0.5, c2.y + c2.height / 2), 2);
    EXPECT_EQ(layout.indexAt(c5.x + 0.5, c5.y + c5.height / 2), 5);
    // The result stops at 3, before the line break; 4 would put the caret on the next line.
    EXPECT_EQ(layout.indexAt(1000, 1), 3);  // past the end of the first line
}

}  // namespace
}  // namespace velmora::rt
