/*
 * Checks the parser for a small set of HTML tags, its writer, and the StyledText that both work
 * on. A table of cases parses markup and compares the plain text and the formats of chosen
 * characters; further cases write styled text out and parse it again, and a seeded random mix of
 * fragments tests rules that must hold for whatever goes in. The last two cases change StyledText
 * directly. Two kinds of position occur: formatAt, formatOf, applyFormat and replace count
 * characters, while the begin and end of a span are byte offsets into the text.
 */
#include <gtest/gtest.h>

#include <glib.h>

#include <optional>
#include <random>

#include "rt/text/HtmlText.hpp"
#include "rt/text/StyledText.hpp"
#include "rt/text/TextLayout.hpp"

namespace velmora::rt {
namespace {

// The format that parse starts from: wherever markup sets nothing, a character is expected to be
// Arial, 12, black.
TextFormat base() { return TextFormat("Arial", 12, 0x000000); }

// Expected format fields of the character at `index`.
struct CharCheck {
    // Counts characters, not bytes, so a three-byte character moves it on by one.
    int index;
    // In this and the following members an empty optional means that the field is not compared.
    std::optional<std::uint32_t> color;
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TextFormatAlign> align;
    std::optional<std::string> font;
};

struct HtmlCase {
    // Becomes part of the test name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string html;
    std::string text;
    std::vector<CharCheck> checks;
};

class HtmlParseTest : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlParseTest, GivesTextAndFormats) {
    const auto& c = GetParam();
    const StyledText t = HtmlText::parse(c.html, base());
    EXPECT_EQ(t.text(), c.text);
    for (const auto& ch : c.checks) {
        const TextFormat f = t.formatAt(ch.index);
        SCOPED_TRACE("char " + std::to_string(ch.index));
        // Has to stop the case here, because the checks below dereference the optional fields of
        // the format.
        ASSERT_TRUE(f.complete());
        if (ch.color) { EXPECT_EQ(*f.color, *ch.color); }
        if (ch.size) { EXPECT_DOUBLE_EQ(*f.size, *ch.size); }
        if (ch.bold) { EXPECT_EQ(*f.bold, *ch.bold); }
        if (ch.italic) { EXPECT_EQ(*f.italic, *ch.italic); }
        if (ch.underline) { EXPECT_EQ(*f.underline, *ch.underline); }
        if (ch.align) { EXPECT_EQ(*f.align, *ch.align); }
        if (ch.font) { EXPECT_EQ(*f.font, *ch.font); }
    }
}

constexpr auto L = TextFormatAlign::LEFT;
constexpr auto C = TextFormatAlign::CENTER;
constexpr auto R = TextFormatAlign::RIGHT;
// Rows list index, colour, size, bold, italic, underline, align and font in that order; N skips a
// field.
const std::nullopt_t N = std::nullopt;

// Relative sizes count from the base of 12, so +4 gives 16 and -3 gives 9. Paragraphs are
// separated by one break: an empty one, b and another empty one give "\nb\n". In the crossed case
// </b> ends bold while <i> is still open, so c is italic only. Tags outside the subset stay as
// visible text; the span case checks index 22 because its opening tag fills 0 to 21. A reference
// to character 0 and invalid bytes both become U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Subset, HtmlParseTest,
    ::testing::Values(
        HtmlCase{"font_colour_and_size", "<font color='#ff0000' size='20'>Hi</font> there", "Hi there",
                 {{0, 0xff0000u, 20.0, false, N, N, N, "Arial"}, {2, 0x000000u, 12.0, N, N, N, N, N}}},
        HtmlCase{"font_face_double_quotes", "<font face=\"_sans\" color=\"#00F\">x</font>", "x",
                 {{0, 0x0000ffu, N, N, N, N, N, "_sans"}}},
        HtmlCase{"relative_size", "<font size='+4'>a</font><font size=-3>b</font>", "ab",
                 {{0, N, 16.0, N, N, N, N, N}, {1, N, 9.0, N, N, N, N, N}}},
        HtmlCase{"bold_italic_underline", "<b>B</b><i>I</i><u>U</u>n", "BIUn",
                 {{0, N, N, true, false, false, N, N},
                  {1, N, N, false, true, false, N, N},
                  {2, N, N, false, false, true, N, N},
                  {3, N, N, false, false, false, N, N}}},
        HtmlCase{"upper_case_tags", "<B>x</B><FONT COLOR='#00ff00'>y</FONT>", "xy",
                 {{0, N, N, true, N, N, N, N}, {1, 0x00ff00u, N, false, N, N, N, N}}},
        HtmlCase{"line_breaks", "a<br>b<br/>c<BR />d", "a\nb\nc\nd", {}},
        HtmlCase{"paragraphs_with_align", "<p align='center'>T</p><p align=\"right\">U</p>tail", "T\nU\ntail",
                 {{0, N, N, N, N, N, C, N}, {2, N, N, N, N, N, R, N}, {4, N, N, N, N, N, L, N}}},
        HtmlCase{"empty_paragraphs_kept", "<p></p><p>b</p><p></p>", "\nb\n", {}},
        HtmlCase{"break_after_paragraph", "<p>a</p><br>b", "a\n\nb", {}},
        HtmlCase{"entities", "1 &lt; 2 &amp;&amp; 3 &gt; 0 &quot;q&quot; &apos;", "1 < 2 && 3 > 0 \"q\" '", {}},
        HtmlCase{"numeric_references", "&#x65E5;&#26412;&#0;", "\xE6\x97\xA5\xE6\x9C\xAC\xEF\xBF\xBD", {}},
        HtmlCase{"bare_markup_characters_stay", "a < b & c > d", "a < b & c > d", {}},
        HtmlCase{"unknown_entity_stays", "&bogus; &#xZZ; &", "&bogus; &#xZZ; &", {}},
        HtmlCase{"unknown_tag_is_shown_as_text", "<script>alert(1)</script>", "<script>alert(1)</script>",
                 {{0, 0x000000u, 12.0, false, N, N, N, N}}},
        HtmlCase{"unknown_tag_does_not_style", "<span color='#ff0000'>x</span>", "<span color='#ff0000'>x</span>",
                 {{22, 0x000000u, N, N, N, N, N, N}}},
        HtmlCase{"unterminated_tag_is_text", "<font color='#ff0000' x", "<font color='#ff0000' x", {}},
        HtmlCase{"placeholder_marks_are_text", "Lv.<%level%>", "Lv.<%level%>", {}},
        HtmlCase{"stray_closing_tag_dropped", "</b>x</font>y", "xy", {{0, N, N, false, N, N, N, N}}},
        HtmlCase{"bad_colour_ignored", "<font color='red' size='big'>x</font>", "x", {{0, 0x000000u, 12.0, N, N, N, N, N}}},
        HtmlCase{"nested_and_crossed", "<b>a<i>b</b>c</i>d", "abcd",
                 {{0, N, N, true, false, N, N, N},
                  {1, N, N, true, true, N, N, N},
                  {2, N, N, false, true, N, N, N},
                  {3, N, N, false, false, N, N, N}}},
        HtmlCase{"invalid_utf8_replaced", "<b>a\xFF</b>", "a\xEF\xBF\xBD", {{1, N, N, true, N, N, N, N}}},
        HtmlCase{"carriage_returns", "a\r\nb\rc", "a\nb\nc", {}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(HtmlText, EscapeCoversMarkupCharacters) {
    // All five special characters are replaced, both kinds of quote included, and the plain x
    // passes unchanged.
    EXPECT_EQ(HtmlText::escape("<b>&\"'x"), "&lt;b&gt;&amp;&quot;&apos;x");
}

// Covers alignment, font, nesting and escaped characters in one text, so information lost by the
// writer shows up as a differing span.
TEST(HtmlText, WrittenFormReadsBackToTheSameStyledText) {
    const StyledText original = HtmlText::parse(
        "<p align='center'><font color='#ff0000' size='20'>Red <b>bold</b></font></p>"
        "<p align='right'><i>it</i> &lt;tag&gt; &amp; <u>under</u></p>",
        base());
    const std::string html = HtmlText::toHtml(original);
    const StyledText again = HtmlText::parse(html, base());
    EXPECT_EQ(again.text(), original.text());
    // Must stop on a mismatch, since the loop indexes both lists by the same i. Equal counts also
    // mean that writing neither splits nor joins runs.
    ASSERT_EQ(again.spans().size(), original.spans().size()) << html;
    for (std::size_t i = 0; i < again.spans().size(); ++i) {
        EXPECT_EQ(again.spans()[i].begin, original.spans()[i].begin);
        EXPECT_EQ(again.spans()[i].end, original.spans()[i].end);
        EXPECT_EQ(again.spans()[i].format, original.spans()[i].format) << "span " << i;
    }
}

TEST(HtmlText, PlainTextWithMarkupIsEscapedWhenWritten) {
    StyledText t;
    // assign takes its text literally, so the tags here are ordinary characters that the writer
    // has to escape.
    t.assign("<b>not bold</b> & co", base());
    const std::string html = HtmlText::toHtml(t);
    EXPECT_EQ(html.find("<b>"), std::string::npos) << html;
    const StyledText back = HtmlText::parse(html, base());
    EXPECT_EQ(back.text(), "<b>not bold</b> & co");
    // Index 3 is the n of "not", right after the three characters of "<b>". It would be bold if
    // the tag had come back as markup.
    EXPECT_FALSE(*back.formatAt(3).bold);
}

TEST(HtmlText, ArbitraryInputAlwaysGivesWellFormedStyledText) {
    // Fragments of real markup mixed with broken pieces and raw bytes, as a hostile server text might hold.
    const std::vector<std::string> pieces = {
        "<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<br>", "<p align='center'>", "</p>", "<font color='#ff0000'>",
        "<font size='+3' face=\"_sans\">", "</font>", "&lt;", "&amp;", "&#x1F600;", "&#99999999;", "&", "<", ">",
        "<font color=", "'", "\"", "\xFF", "\xE6\x97", "\xE6\x97\xA5", "\r\n", "\n", "text", " ", "<%x%>",
        std::string("\0", 1), "<script>", "</", "<p", "/>"};
    // The fixed seed makes a run repeatable, so a failing input printed by the checks can be met
    // again.
    std::mt19937 rng(12345);
    // Both bounds are included, hence the - 1.
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    // Zero pieces are possible, so empty input is covered as well.
    std::uniform_int_distribution<int> count(0, 40);
    for (int round = 0; round < 400; ++round) {
        std::string html;
        for (int n = count(rng); n > 0; --n) html += pieces[pick(rng)];
        const StyledText t = HtmlText::parse(html, base());
        // With an explicit length GLib checks that many bytes instead of stopping at the first
        // zero byte.
        ASSERT_TRUE(g_utf8_validate(t.text().data(), static_cast<gssize>(t.text().size()), nullptr)) << html;
        ASSERT_EQ(t.text().find('\0'), std::string::npos);
        // Byte offset where the next span has to start. Spans must follow each other without gap
        // or overlap, none may be empty, and the last must end at the end of the text; an empty
        // text thus has no spans.
        std::size_t at = 0;
        for (const auto& span : t.spans()) {
            ASSERT_EQ(span.begin, at) << html;
            ASSERT_LT(span.begin, span.end) << html;
            ASSERT_TRUE(span.format.complete()) << html;
            at = span.end;
        }
        ASSERT_EQ(at, t.text().size()) << html;
        // Reads back the same through its written form, and lays out.
        EXPECT_EQ(HtmlText::parse(HtmlText::toHtml(t), base()).text(), t.text()) << html;
        TextLayout layout;
        layout.setContent(t);
        // Wrapping is on in even rounds and off in odd ones, so both ways of layout see this kind
        // of text.
        layout.setWordWrap(round % 2 == 0);
        layout.setAvailableWidth(150);
        // Even an empty text counts as one line.
        EXPECT_GE(layout.numLines(), 1);
        EXPECT_GE(layout.textHeight(), 0.0);
    }
}

TEST(StyledText, ApplyFormatSplitsAndMergesSpans) {
    StyledText t;
    t.assign("hello world", base());
    TextFormat red;
    // Only the colour is set; applyFormat leaves fields that are unset here as they were.
    red.color = 0xff0000;
    // The end is exclusive: 6 to 11 covers "world", and the space at 5 stays black.
    t.applyFormat(red, 6, 11);
    ASSERT_EQ(t.spans().size(), 2u);
    EXPECT_EQ(*t.formatAt(5).color, 0x000000u);
    EXPECT_EQ(*t.formatAt(6).color, 0xff0000u);
    // Mixed range: the colour varies, the size does not.
    const TextFormat mixed = t.formatOf(0, 11);
    // A field that differs within the range comes back empty, while one that is the same
    // throughout keeps its value.
    EXPECT_FALSE(mixed.color.has_value());
    EXPECT_EQ(*mixed.size, 12.0);
    // Making the rest red merges everything into one span again.
    t.applyFormat(red, 0, 6);
    // Neighbouring spans with equal formats are joined, so the number of spans does not grow with
    // repeated edits.
    EXPECT_EQ(t.spans().size(), 1u);
    EXPECT_EQ(*t.formatOf(0, 11).color, 0xff0000u);
}

TEST(StyledText, ReplaceKeepsTheFormatsAroundTheChange) {
    StyledText t;
    // The first character takes three bytes, so mixing up byte and character positions would
    // change the wrong part. The literal is split because a and b would otherwise be read as part
    // of the hex escape.
    t.assign("\xE6\x97\xA5" "abc", base());  // 日abc
    TextFormat bold;
    bold.bold = true;
    t.applyFormat(bold, 0, 1);
    TextFormat green = base();
    green.color = 0x00ff00;
    // Replaces only the a at index 1 with two characters, which moves b from index 2 to index 3.
    t.replace(1, 2, "XY", green);  // 日XYbc
    EXPECT_EQ(t.text(), "\xE6\x97\xA5XYbc");
    EXPECT_EQ(t.length(), 5);
    EXPECT_TRUE(*t.formatAt(0).bold);
    EXPECT_EQ(*t.formatAt(1).color, 0x00ff00u);
    EXPECT_EQ(*t.formatAt(2).color, 0x00ff00u);
    // Here b keeps the base colour and is not bold: it takes on neither the inserted format nor
    // that of the first character.
    EXPECT_EQ(*t.formatAt(3).color, 0x000000u);
    EXPECT_FALSE(*t.formatAt(3).bold);
    // Spans stay contiguous over the whole text.
    std::size_t at = 0;
    for (const auto& s : t.spans()) {
        EXPECT_EQ(s.begin, at);
        at = s.end;
    }
    // Seven bytes: three for the first character and one for each of the other four.
    EXPECT_EQ(at, t.text().size());
    // Replacing everything with nothing keeps the inserted format for typing.
    t.replace(0, 99, "", green);
    // The end of 99 lies far beyond the five characters and is limited to the text's length.
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(*t.formatAt(0).color, 0x00ff00u);
}

}  // namespace
}  // namespace velmora::rt
