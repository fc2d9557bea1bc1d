/*
 * Covers TextField from measuring and formats to typing, keys, sideways scrolling, focus and
 * drawing. The helpers build a dynamic or an input field and count the pixels it draws, so that
 * cases can compare amounts of ink instead of stored images. Typed input goes in through
 * insertText and handleKey, the focus cases send pointer events through a Stage, and the last case
 * draws through a Renderer. layoutBuildCount shows whether a text was laid out again. Since sizes
 * depend on the installed fonts, many checks compare one measure with another or use wide limits.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>

#include "rt/display/Stage.hpp"
#include "rt/events/FocusEvent.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/render/RenderState.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/TextField.hpp"
#include "TextTestUtil.hpp"

namespace velmora::rt {
namespace {

using test::countInked;
using test::makeSurface;

// A dynamic field without text. The format goes in as the default so that text set later by a case
// takes it on.
std::shared_ptr<TextField> field(double size = 20, double w = 200, double h = 40) {
    auto tf = std::make_shared<TextField>();
    TextFormat f("Arial", size, 0x000000);
    tf->setDefaultTextFormat(f);
    tf->setWidth(w);
    tf->setHeight(h);
    return tf;
}

// The same field, able to take typed text and the focus.
std::shared_ptr<TextField> inputField() {
    auto tf = field();
    tf->setType(TextFieldType::INPUT);
    return tf;
}

// Draws the field's own content on a surface of its own, so the field's position, scale and alpha
// play no part. The count is good for comparing two drawings, not as an exact figure.
int inkOf(TextField& tf, int w = 400, int h = 100) {
    auto s = makeSurface(w, h);
    cairo_t* cr = cairo_create(s.get());
    tf.drawContent(cr, RenderState{});
    // Ends the drawing before the pixels are read; the surface itself is released by its holder.
    cairo_destroy(cr);
    return countInked(s.get(), 128);
}

// --- measurement, wrapping, auto-size ---

struct AutoSizeCase {
    const char* name;
    TextFieldAutoSize mode;
    double keptFraction;  // which point of the field stays: 0 left edge, 0.5 centre, 1 right edge
};

class TextFieldAutoSizeTest : public ::testing::TestWithParam<AutoSizeCase> {};

// Setting a text must resize the field around one fixed point. With CENTER, a field at x 100 and
// 300 wide has its anchor at 100 + 300 * 0.5 = 250; if a text makes it 60 wide, x has to become
// 220.
TEST_P(TextFieldAutoSizeTest, SizesToTheTextAndKeepsItsAnchor) {
    const auto& c = GetParam();
    auto tf = field(20, 300, 100);
    tf->setX(100);
    tf->setAutoSize(c.mode);
    for (const char* text : {"Hi", "A somewhat longer text", "Mid text"}) {
        SCOPED_TRACE(text);
        // Taken anew before each text, so every change of size is checked by itself, both growing
        // and shrinking.
        const double anchorBefore = tf->x() + tf->width() * c.keptFraction;
        tf->setText(text);
        // The field is 4 larger than its text, both across and down.
        EXPECT_NEAR(tf->width(), tf->textWidth() + 4, 0.01);
        EXPECT_NEAR(tf->height(), tf->textHeight() + 4, 0.01);
        EXPECT_NEAR(tf->x() + tf->width() * c.keptFraction, anchorBefore, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TextFieldAutoSizeTest,
                         ::testing::Values(AutoSizeCase{"left", TextFieldAutoSize::LEFT, 0.0},
                                           AutoSizeCase{"center", TextFieldAutoSize::CENTER, 0.5},
                                           AutoSizeCase{"right", TextFieldAutoSize::RIGHT, 1.0}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(TextField, WithoutAutoSizeTheFieldKeepsItsSize) {
    auto tf = field(20, 150, 30);
    tf->setX(10);
    tf->setText("A text much wider than one hundred and fifty pixels");
    EXPECT_EQ(tf->width(), 150.0);
    EXPECT_EQ(tf->height(), 30.0);
    EXPECT_EQ(tf->x(), 10.0);
    // textWidth reports the full line, not just the part that fits in the field.
    EXPECT_GT(tf->textWidth(), 150.0);
    // Bounds in the field's own coordinates start at 0, whatever its x, and follow the field size
    // rather than the text.
    EXPECT_EQ(tf->getBounds(tf.get()), Rect(0, 0, 150, 30));
    // Scaled, the field reports its size in the parent; setting the size keeps the scale.
    tf->setScaleX(2);
    EXPECT_EQ(tf->width(), 300.0);
    tf->setWidth(100);
    EXPECT_EQ(tf->scaleX(), 2.0);
    // The width of 100 is meant in the parent, so at scale 2 the field's own width becomes 50.
    EXPECT_EQ(tf->getBounds(tf.get()).width, 50.0);
    // Turned a quarter, its width in the parent is its height.
    tf->setScaleX(1);
    tf->setRotation(90);
    // The field's own size is now 50 by 30, and a quarter turn swaps the two as seen from the
    // parent.
    EXPECT_NEAR(tf->width(), 30.0, 0.01);
    EXPECT_NEAR(tf->height(), 50.0, 0.01);
}

TEST(TextField, WordWrapBreaksAtTheFieldWidthAndAutoSizeGrowsDown) {
    auto tf = field(20, 200, 30);
    tf->setX(50);
    tf->setWordWrap(true);
    tf->setMultiline(true);
    tf->setText("The quick brown fox jumps over the lazy dog while the cat watches");
    EXPECT_GE(tf->numLines(), 3);
    // Lines may use the field width less 4, so 200 leaves 196.
    EXPECT_LE(tf->textWidth(), 196.0);
    EXPECT_EQ(tf->height(), 30.0);
    // RIGHT would move the left edge of an unwrapped field. With wrapping the width is fixed, so
    // only the height follows the text.
    tf->setAutoSize(TextFieldAutoSize::RIGHT);
    EXPECT_EQ(tf->width(), 200.0) << "a wrapped field keeps its width";
    EXPECT_EQ(tf->x(), 50.0);
    EXPECT_NEAR(tf->height(), tf->textHeight() + 4, 0.01);
    EXPECT_GT(tf->height(), 3 * 20.0);
    // Narrowing the field wraps into more lines and grows it again.
    const int before = tf->numLines();
    // The height must follow a change of width at once, without the text being set again.
    tf->setWidth(120);
    EXPECT_GT(tf->numLines(), before);
    EXPECT_NEAR(tf->height(), tf->textHeight() + 4, 0.01);
}

TEST(TextField, MeasuresFollowTheFormatOfTheWholeText) {
    auto tf = field(24, 120, 40);
    tf->setText("Shrink me to fit");
    const double w24 = tf->textWidth();
    const double h24 = tf->textHeight();
    // The shrink-to-fit loop the game runs on language texts: one point at a time, never below 9.
    TextFormat f = tf->getTextFormat();
    // The size is present only if it is the same over the whole text, and the loop below
    // dereferences it.
    ASSERT_TRUE(f.size.has_value());
    while (tf->textWidth() > tf->width() && *f.size > 9) {
        // Works on whole points, so a size of 24 goes 23, 22 and so on until the text fits or 9 is
        // reached.
        f.size = static_cast<int>(*f.size) - 1;
        tf->setTextFormat(f);
    }
    EXPECT_LT(*f.size, 24);
    EXPECT_LE(tf->textWidth(), tf->width());
    EXPECT_LT(tf->textWidth(), w24);
    EXPECT_LT(tf->textHeight(), h24);
    // The size read back is the last one applied, so measure and format agree.
    EXPECT_EQ(*tf->getTextFormat().size, *f.size);
    // New text takes the default format again.
    tf->setText("Shrink me to fit");
    // setTextFormat changed only the characters that were there; the default stayed at 24 and
    // applies to the new text.
    EXPECT_EQ(*tf->getTextFormat().size, 24.0);
    EXPECT_NEAR(tf->textWidth(), w24, 0.01);
}

TEST(TextField, FormatsOnRangesAndReadBack) {
    auto tf = field();
    tf->setText("red and blue");
    TextFormat red;
    red.color = 0xff0000;
    // The end index is exclusive, so 0 to 3 covers "red"; "blue" takes up 8 to 12.
    tf->setTextFormat(red, 0, 3);
    TextFormat blue;
    blue.color = 0x0000ff;
    blue.bold = true;
    tf->setTextFormat(blue, 8, 12);
    EXPECT_EQ(*tf->getTextFormat(0, 3).color, 0xff0000u);
    EXPECT_EQ(*tf->getTextFormat(4).color, 0x000000u);  // one character
    EXPECT_TRUE(*tf->getTextFormat(8, 12).bold);
    const TextFormat all = tf->getTextFormat();
    // Colour and bold vary over the text and come back empty, while size and font are the same
    // everywhere and stay set.
    EXPECT_FALSE(all.color.has_value());
    EXPECT_FALSE(all.bold.has_value());
    EXPECT_EQ(*all.size, 20.0);
    EXPECT_EQ(*all.font, "Arial");
    // Only the one character at 4 when only a begin index is given.
    TextFormat under;
    under.underline = true;
    tf->setTextFormat(under, 4);
    EXPECT_TRUE(*tf->getTextFormat(4).underline);
    EXPECT_FALSE(*tf->getTextFormat(5).underline);
}

TEST(TextField, DefaultFormatFieldsMergeAndApplyToLaterText) {
    auto tf = std::make_shared<TextField>();
    EXPECT_EQ(*tf->defaultTextFormat().font, "Arial");
    EXPECT_EQ(*tf->defaultTextFormat().size, 12.0);
    TextFormat colourOnly;
    colourOnly.color = 0x123456;
    // Only the colour is set here, so it is merged into the default and the size of 12 remains.
    tf->setDefaultTextFormat(colourOnly);
    EXPECT_EQ(*tf->defaultTextFormat().color, 0x123456u);
    EXPECT_EQ(*tf->defaultTextFormat().size, 12.0);
    tf->setText("x");
    EXPECT_EQ(*tf->getTextFormat().color, 0x123456u);
}

TEST(TextField, TextIsSanitisedAndLineBreaksNormalised) {
    auto tf = field();
    // The literal is split so that b is not read as part of the hex escape.
    tf->setText("a\xFF" "b\r\nc");
    EXPECT_EQ(tf->text(), "a\xEF\xBF\xBD" "b\nc");
    // Five characters: a, the replacement for the bad byte, b, one break for \r\n, and c.
    EXPECT_EQ(tf->length(), 5);
    EXPECT_EQ(tf->numLines(), 2);
    tf->appendText("\xE6\x97\xA5");
    EXPECT_EQ(tf->length(), 6);
    // Positions count characters, so this replaces the a and the three-byte replacement mark
    // together.
    tf->replaceText(0, 2, "Z");
    EXPECT_EQ(tf->text(), "Zb\nc\xE6\x97\xA5");
}

TEST(TextField, HtmlTextShowsMarkupCharactersAsText) {
    auto tf = field();
    tf->setHtmlText("<font color='#ff0000'>Gold</font> &lt;x&gt; <img src='a'> <b>B</b>");
    // The img tag is not supported and stays visible, so its characters count in the indexes used
    // below.
    EXPECT_EQ(tf->text(), "Gold <x> <img src='a'> B");
    EXPECT_EQ(*tf->getTextFormat(0, 4).color, 0xff0000u);
    EXPECT_EQ(*tf->getTextFormat(5).color, 0x000000u);
    // Index 23 is the B: "Gold " fills 0 to 4, "<x>" 5 to 7, the img text 9 to 21, with spaces at
    // 8 and 22.
    EXPECT_TRUE(*tf->getTextFormat(23).bold);
    // Base format of HTML text is the default format.
    EXPECT_EQ(*tf->getTextFormat(5).size, 20.0);
    // The written form reads back into the same text.
    const std::string html = tf->htmlText();
    auto other = field();
    other->setHtmlText(html);
    EXPECT_EQ(other->text(), tf->text());
    EXPECT_EQ(*other->getTextFormat(0, 4).color, 0xff0000u);
}

TEST(TextField, StaticFieldIsNotLaidOutAgainEachFrame) {
    auto tf = field();
    tf->setText("Static");
    // The layout may not have been built yet at this point, which is why one further build is
    // allowed below.
    const std::uint64_t built = tf->layoutBuildCount();
    for (int i = 0; i < 5; ++i) EXPECT_GT(inkOf(*tf), 50);
    (void)tf->textWidth();
    EXPECT_LE(tf->layoutBuildCount(), built + 1);
    const std::uint64_t afterFrames = tf->layoutBuildCount();
    for (int i = 0; i < 5; ++i) inkOf(*tf);
    // Repeated drawing without a change must reuse the layout, or each frame would pay for it
    // again.
    EXPECT_EQ(tf->layoutBuildCount(), afterFrames);
    tf->setText("Changed");
    inkOf(*tf);
    // Exactly one: the new text makes the old layout unusable, and drawing builds it once.
    EXPECT_EQ(tf->layoutBuildCount(), afterFrames + 1);
}

TEST(TextField, DrawingIsClippedToTheField) {
    auto wide = field(20, 400, 40);
    auto narrow = field(20, 40, 40);
    wide->setText("A long line of text to clip");
    narrow->setText("A long line of text to clip");
    const int all = inkOf(*wide);
    const int clipped = inkOf(*narrow);
    // Both fields hold the same text and are drawn on surfaces of the same size, so the difference
    // in ink can come only from clipping at the field's edge.
    EXPECT_GT(all, 4 * clipped);
    EXPECT_GT(clipped, 0);
}

TEST(TextField, JapaneseTextRendersGlyphs) {
    auto tf = field(24, 300, 40);
    tf->setText("\xE3\x83\x9A\xE3\x83\x83\xE3\x83\x88\xE3\x82\x92\xE5\x8F\xAC\xE5\x96\x9A");  // ペットを召喚
    // Six full-width characters at 24 need about 144, so more than 120 shows that each took up its
    // room.
    EXPECT_GT(tf->textWidth(), 24 * 5.0);
    EXPECT_GT(inkOf(*tf), 400);
}

// --- input ---

TEST(TextField, DynamicFieldsIgnoreTypedInput) {
    auto tf = field();
    tf->setText("fixed");
    int changes = 0;
    // Registered after setText, so only attempts to type could raise the count.
    tf->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });
    tf->insertText("x");
    // False tells the caller that the field did not take the key.
    EXPECT_FALSE(tf->handleKey(TextField::KEY_BACKSPACE));
    EXPECT_EQ(tf->text(), "fixed");
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(tf->isInput());
}

struct TypingCase {
    const char* name;
    // No value allows everything, whereas an empty string allows nothing.
    std::optional<std::string> restrict;
    // Limits typed text in characters; 0 means no limit.
    int maxChars;
    std::string initial;
    std::vector<std::string> typed;
    std::string expected;
    // Counts events: one for each insertText that altered the text, however many characters it
    // added.
    int changes;
};

class TextFieldTypingTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TextFieldTypingTest, FiltersLimitsAndSignalsChanges) {
    const auto& c = GetParam();
    auto tf = inputField();
    tf->setRestrict(c.restrict);
    tf->setMaxChars(c.maxChars);
    // The limit and the filter do not apply to text set from code, so a start of "abcd" stays
    // whole under a limit of 2.
    tf->setText(c.initial);
    int changes = 0;
    tf->addEventListener(Event::CHANGE, [&](Event& e) {
        EXPECT_TRUE(e.bubbles());
        // The listener gets the field itself as target, although it holds the event only by its
        // base type.
        EXPECT_EQ(e.target(), tf.get());
        ++changes;
    });
    for (const auto& t : c.typed) tf->insertText(t);
    EXPECT_EQ(tf->text(), c.expected);
    EXPECT_EQ(changes, c.changes);
    // Text is added at the caret, which must end up after the last accepted character even if
    // nothing was accepted.
    EXPECT_EQ(tf->caretIndex(), tf->length());
}

// Filtering comes before the limit: "12" with digits only and a limit of 4 has room for two, and
// "a3b4c5" filtered to "345" gives "1234". In max_nine, "ghijkl" is cut to "ghi", and m is then
// refused without an event, so there are 2 changes. The Japanese case keeps three characters, not
// three bytes.
INSTANTIATE_TEST_SUITE_P(
    Input, TextFieldTypingTest,
    ::testing::Values(TypingCase{"free", std::nullopt, 0, "", {"ab", " c", "\xE6\x97\xA5"}, "ab c\xE6\x97\xA5", 3},
                      TypingCase{"digits", "0-9", 0, "", {"a1b2", "xyz", "3"}, "123", 2},
                      TypingCase{"alnum", "a-zA-Z0-9", 0, "", {"Ab c!9", "_"}, "Abc9", 1},
                      TypingCase{"no_spaces", "^ ", 0, "", {"a b", " ", "c"}, "abc", 2},
                      TypingCase{"max_nine", std::nullopt, 9, "", {"abcdef", "ghijkl", "m"}, "abcdefghi", 2},
                      TypingCase{"max_counts_characters", std::nullopt, 3, "", {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xA7"},
                                 "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 1},
                      TypingCase{"max_and_restrict", "0-9", 4, "12", {"a3b4c5"}, "1234", 1},
                      TypingCase{"code_text_may_exceed_max", std::nullopt, 2, "abcd", {"e"}, "abcd", 0},
                      TypingCase{"single_line_drops_breaks", std::nullopt, 0, "", {"a\nb\r\nc"}, "abc", 1},
                      TypingCase{"empty_restrict_refuses_all", std::string(""), 0, "", {"abc", "1"}, "", 0},
                      TypingCase{"invalid_utf8_typed", std::nullopt, 0, "", {"a\xFF"}, "a\xEF\xBF\xBD", 1}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(TextField, EditingKeysMoveTheCaretAndDelete) {
    auto tf = inputField();
    int changes = 0;
    tf->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });
    tf->insertText("abcd");
    EXPECT_EQ(tf->caretIndex(), 4);
    EXPECT_TRUE(tf->handleKey(TextField::KEY_LEFT));
    EXPECT_TRUE(tf->handleKey(TextField::KEY_LEFT));
    EXPECT_EQ(tf->caretIndex(), 2);
    tf->insertText("X");  // abXcd
    EXPECT_EQ(tf->text(), "abXcd");
    EXPECT_EQ(tf->caretIndex(), 3);
    EXPECT_TRUE(tf->handleKey(TextField::KEY_BACKSPACE));  // abcd, caret 2
    EXPECT_EQ(tf->text(), "abcd");
    EXPECT_TRUE(tf->handleKey(TextField::KEY_DELETE));  // abd
    EXPECT_EQ(tf->text(), "abd");
    EXPECT_EQ(tf->caretIndex(), 2);
    EXPECT_TRUE(tf->handleKey(TextField::KEY_HOME));
    EXPECT_EQ(tf->caretIndex(), 0);
    const int before = changes;
    // The key is still taken, so true comes back, but a text that stays the same sends no event.
    EXPECT_TRUE(tf->handleKey(TextField::KEY_BACKSPACE));  // nothing before the caret
    EXPECT_EQ(changes, before);
    EXPECT_TRUE(tf->handleKey(TextField::KEY_END));
    EXPECT_TRUE(tf->handleKey(TextField::KEY_DELETE));  // nothing after the caret
    EXPECT_EQ(changes, before);
    EXPECT_TRUE(tf->handleKey(TextField::KEY_RIGHT));
    // The caret is already at the end, so RIGHT is taken and leaves it at 3.
    EXPECT_EQ(tf->caretIndex(), 3);
    // Single line: Enter is not an edit.
    EXPECT_FALSE(tf->handleKey(TextField::KEY_ENTER));
    EXPECT_EQ(tf->text(), "abd");
    // An unknown key code is left to the caller.
    EXPECT_FALSE(tf->handleKey(12345));
    // Typing over a selection replaces it.
    tf->setSelection(0, 2);
    tf->insertText("Q");
    EXPECT_EQ(tf->text(), "Qd");
    tf->setSelection(0, 2);
    // With a selection, BACKSPACE removes just the selected characters, here the whole text.
    EXPECT_TRUE(tf->handleKey(TextField::KEY_BACKSPACE));
    EXPECT_EQ(tf->text(), "");
    // The six edits are: typing abcd, X, BACKSPACE, DELETE, Q over the selection, and BACKSPACE on
    // the selection.
    EXPECT_EQ(changes, 6);
}

TEST(TextField, ChangeListenerMayRewriteTheText) {
    // The name entry's filter: on each change keep only letters and digits, caret at the end.
    auto tf = inputField();
    std::string lastFiltered;
    int changes = 0;
    tf->addEventListener(Event::CHANGE, [&](Event&) {
        ++changes;
        // Ends early when the text is already what the last pass produced, so nothing is rewritten
        // for no reason.
        if (tf->text() == lastFiltered) return;
        std::string kept;
        // Goes byte by byte. The cast is needed because isalnum is undefined for negative char
        // values other than EOF.
        for (const char c : tf->text())
            if (std::isalnum(static_cast<unsigned char>(c))) kept.push_back(c);
        lastFiltered = kept;
        // Changes the text while insertText is still sending its event, so the field must cope
        // with that and must not send CHANGE again.
        tf->setText(kept);
        // An empty selection at the end places the caret there.
        tf->setSelection(tf->length(), tf->length());
    });
    tf->insertText("ab");
    tf->insertText("!?");
    tf->insertText("c d");
    EXPECT_EQ(tf->text(), "abcd");
    EXPECT_EQ(tf->caretIndex(), 4);
    EXPECT_EQ(changes, 3) << "rewriting from code sends no further change";
    tf->handleKey(TextField::KEY_HOME);
    tf->insertText("Z");
    EXPECT_EQ(tf->text(), "Zabcd");
    // Typing alone would leave the caret at 1, behind the Z; 5 shows that the position set by the
    // listener wins.
    EXPECT_EQ(tf->caretIndex(), 5);
}

TEST(TextField, EnterBreaksTheLineInMultilineInput) {
    auto tf = inputField();
    tf->setMultiline(true);
    // The line break counts towards the limit: a, the break and b fill all three places, so c is
    // dropped.
    tf->setMaxChars(3);
    tf->insertText("a");
    EXPECT_TRUE(tf->handleKey(TextField::KEY_ENTER));
    tf->insertText("b\nc");
    EXPECT_EQ(tf->text(), "a\nb");
    EXPECT_EQ(tf->numLines(), 2);
    // A full field still takes Enter, so the key does not go on to anything else.
    EXPECT_TRUE(tf->handleKey(TextField::KEY_ENTER));  // full: nothing added
    EXPECT_EQ(tf->text(), "a\nb");
}

TEST(TextField, SingleLineInputScrollsToKeepTheCaretInView) {
    auto tf = inputField();
    tf->setWidth(80);
    tf->insertText("abc");
    EXPECT_EQ(tf->scrollX(), 0.0);
    tf->insertText(" a much longer line than the field");
    // The part of the width that text can use, 76 here.
    const double room = 80 - 4;
    EXPECT_GT(tf->scrollX(), 0.0);
    // Scrolled just so far that the end of the text meets the right end of that room.
    EXPECT_NEAR(tf->scrollX(), tf->textWidth() - room, 1.0);
    // The end of the text is what shows: ink reaches the right part of the field.
    auto inkSpan = [&] {
        // Gives the leftmost and rightmost columns with clearly visible ink, or 1000 and -1 if
        // nothing was drawn. The surface is as wide as the field, so columns are field positions.
        auto s = makeSurface(80, 40);
        cairo_t* cr = cairo_create(s.get());
        tf->drawContent(cr, RenderState{});
        cairo_destroy(cr);
        int minX = 1000, maxX = -1;
        test::forEachPixel(s.get(), [&](int x, int, int a, int, int, int) {
            if (a > 64) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        });
        return std::make_pair(minX, maxX);
    };
    EXPECT_GT(inkSpan().second, 60);
    EXPECT_TRUE(tf->handleKey(TextField::KEY_HOME));
    EXPECT_EQ(tf->scrollX(), 0.0);
    // Back at the start, the first letter must be drawn close to the left edge again.
    EXPECT_LE(inkSpan().first, 4);
    // Moving right past the edge scrolls just enough.
    for (int i = 0; i < 20; ++i) tf->handleKey(TextField::KEY_RIGHT);
    EXPECT_GT(tf->scrollX(), 0.0);
    // Twenty steps do not reach the end of the text, so the scroll must lie below its largest
    // value.
    EXPECT_LT(tf->scrollX(), tf->textWidth() - room);
    // Wrapped or dynamic fields never scroll sideways.
    tf->setWordWrap(true);
    // Turning wrapping on drops the scroll that was there, and moving the caret afterwards must
    // not bring it back.
    EXPECT_EQ(tf->scrollX(), 0.0);
    tf->setSelection(tf->length(), tf->length());
    EXPECT_EQ(tf->scrollX(), 0.0);
}

TEST(TextField, PasswordShowsStarsButKeepsTheText) {
    auto tf = inputField();
    tf->insertText("secret");
    const double plainWidth = tf->textWidth();
    tf->setDisplayAsPassword(true);
    EXPECT_EQ(tf->text(), "secret");
    auto stars = field();
    // Six stars for six letters, in the same format, so equal widths mean that the stars are what
    // gets measured.
    stars->setText("******");
    EXPECT_NEAR(tf->textWidth(), stars->textWidth(), 0.01);
    EXPECT_NE(tf->textWidth(), plainWidth);
    tf->insertText("\xE6\x97\xA5");  // a wide character still shows as one star
    // One star per character: the three bytes typed above add a single star.
    stars->setText("*******");
    EXPECT_NEAR(tf->textWidth(), stars->textWidth(), 0.01);
}

// The three fields are 200 by 40 and lie below each other at y 10, 100 and 200, so a pointer
// position picks exactly one of them, or the bare stage.
TEST(TextField, InputFieldTakesFocusOnMouseDown) {
    Stage stage;
    auto a = inputField();
    auto b = inputField();
    auto label = field();
    a->setX(10);
    a->setY(10);
    b->setX(10);
    b->setY(100);
    label->setX(10);
    label->setY(200);
    a->setText("first");
    stage.addChild(a);
    stage.addChild(b);
    stage.addChild(label);
    std::vector<std::string> seen;
    a->addEventListener(FocusEvent::FOCUS_IN, [&](Event&) { seen.push_back("a in"); });
    a->addEventListener(FocusEvent::FOCUS_OUT, [&](Event&) { seen.push_back("a out"); });
    b->addEventListener(FocusEvent::FOCUS_IN, [&](Event&) { seen.push_back("b in"); });

    stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 11, 20);
    stage.dispatchPointer(MouseEvent::MOUSE_UP, 11, 20);
    // The focus comes with the down event and the up event leaves it in place.
    EXPECT_EQ(stage.focus(), a.get());
    EXPECT_TRUE(a->hasFocus());
    EXPECT_EQ(a->caretIndex(), 0) << "the click near the left edge puts the caret at the start";
    // The caret is drawn while focused.
    const int focusedInk = inkOf(*a);
    stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 15, 110);
    EXPECT_EQ(stage.focus(), b.get());
    EXPECT_FALSE(a->hasFocus());
    EXPECT_GT(focusedInk, inkOf(*a));
    // The field that loses the focus is told before the one that gains it.
    EXPECT_EQ(seen, (std::vector<std::string>{"a in", "a out", "b in"}));
    // Becoming a dynamic field gives the focus up.
    b->setType(TextFieldType::DYNAMIC);
    EXPECT_EQ(stage.focus(), nullptr);
    // A dynamic label does not take the focus, and a down on it or on the bare stage takes it away.
    stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 15, 20);
    EXPECT_EQ(stage.focus(), a.get());
    stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 15, 210);
    EXPECT_EQ(stage.focus(), nullptr);
    stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 15, 20);
    EXPECT_EQ(stage.focus(), a.get());
    stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 600, 900);
    EXPECT_EQ(stage.focus(), nullptr);
    // The label and the empty place each add an "a out", and each return to the first field adds
    // an "a in".
    EXPECT_EQ(seen, (std::vector<std::string>{"a in", "a out", "b in", "a in", "a out", "a in", "a out"}));
    // Without the focus, downs elsewhere change nothing.
    stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 600, 900);
    EXPECT_EQ(seen.size(), 7u);
    // A click right of the text puts the caret at its end.
    stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 200, 20);
    // x 200 is still inside the field, which ends at 210, but well past the five letters of
    // "first".
    EXPECT_EQ(stage.focus(), a.get());
    EXPECT_EQ(a->caretIndex(), 5);
}

TEST(TextField, FocusHandlingSurvivesRemovalOfAllListeners) {
    Stage stage;
    auto tf = inputField();
    stage.addChild(tf);
    // Focus handling must not hang on listeners that a caller can remove this way.
    tf->removeAllEventListeners();
    stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 5, 5);
    EXPECT_TRUE(tf->hasFocus());
    stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 600, 900);
    EXPECT_FALSE(tf->hasFocus());
}

TEST(TextField, FocusedFieldLeavingTheStageOrDyingLeavesNoListenerBehind) {
    Stage stage;
    auto tf = inputField();
    stage.addChild(tf);
    stage.setFocus(tf.get());
    ASSERT_TRUE(tf->hasFocus());
    // The case still holds the field, so it lives on outside the stage and must have given up the
    // focus.
    stage.removeChild(tf);
    stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 600, 900);  // must not reach the removed field
    EXPECT_FALSE(tf->hasFocus());
    // A field destroyed while focused: later downs on the stage are safe.
    auto other = inputField();
    stage.addChild(other);
    stage.setFocus(other.get());
    stage.removeChildren();
    // The stage let go of the field in removeChildren, so this drops the last reference and
    // destroys it. The stage must not keep a pointer to it as its focus.
    other.reset();
    stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 600, 900);
    EXPECT_EQ(stage.focus(), nullptr);
    // A stage destroyed before its focused field.
    auto survivor = inputField();
    {
        Stage shortLived;
        shortLived.addChild(survivor);
        shortLived.setFocus(survivor.get());
        ASSERT_TRUE(survivor->hasFocus());
    }
    // The field outlives the stage, so it must not look up its focus through a stage that is gone.
    EXPECT_FALSE(survivor->hasFocus());
}

// The field has no text, so hits depend on its rectangle alone. It covers x 50 to 150 and y 60 to
// 90, which puts (149, 89) just inside and x 151 just outside.
TEST(TextField, HitsInsideTheFieldRectangle) {
    Stage stage;
    auto tf = field(20, 100, 30);
    tf->setX(50);
    tf->setY(60);
    stage.addChild(tf);
    EXPECT_EQ(stage.hitTest(55, 65), tf.get());
    EXPECT_EQ(stage.hitTest(149, 89), tf.get());
    EXPECT_EQ(stage.hitTest(151, 65), nullptr);
    tf->setMouseEnabled(false);
    // With nothing else under the point the result is null; the stage does not report itself.
    EXPECT_EQ(stage.hitTest(55, 65), nullptr);
}

TEST(TextField, RendersOnTheStageWithTransformAlphaAndTint) {
    Stage stage;
    stage.setColor(0x000000);
    auto tf = field(24, 200, 40);
    // White text, so that the colour multipliers below leave pure red.
    tf->setDefaultTextFormat(TextFormat("Arial", 24, 0xFFFFFF));
    tf->setText("\xE6\x8E\xA5\xE7\xB6\x9A\xE4\xB8\xAD Velmora");  // 接続中 Velmora
    tf->setX(100);
    tf->setY(300);
    tf->setScaleX(2);
    tf->setScaleY(2);
    ColorTransform tint;
    tint.blueMultiplier = 0;
    tint.greenMultiplier = 0;
    tf->setColorTransform(tint);
    stage.addChild(tf);
    // At scale 2 the size of 200 by 40 counts as 400 by 80 in the parent, which is also the
    // rectangle tested below.
    EXPECT_NEAR(tf->width(), 400, 0.01);
    EXPECT_NEAR(tf->height(), 80, 0.01);

    Renderer renderer;
    renderer.render(stage);
    int inside = 0, outside = 0, nonRed = 0;
    test::forEachPixel(renderer.surface(), [&](int x, int y, int, int r, int g, int b) {
        // Skips the black background and the faint edges of the glyphs.
        if (r < 128 && g < 128 && b < 128) return;
        const bool in = x >= 100 && x < 500 && y >= 300 && y < 380;
        (in ? inside : outside) += 1;
        // Allows a little rounding in the channels that should be zero.
        if (g > 8 || b > 8) ++nonRed;
    });
    EXPECT_GT(inside, 1500);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(nonRed, 0) << "the tint keeps only the red channel";

    // Frames without changes reuse the layout; a text change lays out once more.
    const std::uint64_t built = tf->layoutBuildCount();
    for (int i = 0; i < 5; ++i) {
        stage.setX(0);
        // Forces a full redraw of each frame, so an unchanged build count shows that the layout
        // was reused and not that drawing was skipped.
        renderer.invalidateAll();
        renderer.render(stage);
    }
    EXPECT_EQ(tf->layoutBuildCount(), built);
    tf->setText("Changed");
    renderer.render(stage);
    renderer.render(stage);
    // Two frames after the change, but one layout.
    EXPECT_EQ(tf->layoutBuildCount(), built + 1);

    // Half opacity halves the brightest red.
    tf->setAlpha(0.5);
    renderer.render(stage);
    int maxRed = 0;
    test::forEachPixel(renderer.surface(), [&](int, int, int, int r, int, int) { maxRed = std::max(maxRed, r); });
    // Half of 255 is about 127; the limits leave some room for rounding.
    EXPECT_GE(maxRed, 120);
    EXPECT_LE(maxRed, 132);
}

}  // namespace
}  // namespace velmora::rt
