/*
 * Pins down the utf8 helpers: replacing malformed input, converting between character indices and
 * byte offsets, encoding code points and unifying line breaks. Expected strings are written as raw
 * bytes, so results are compared byte for byte.
 */
#include <gtest/gtest.h>

#include "rt/text/Utf8.hpp"

namespace velmora::rt {
namespace {

// Must stay above the test table, which uses it while the globals of this file are being
// initialized in order.
const std::string kFFFD = "\xEF\xBF\xBD";

struct SanitizeCase {
    const char* name;
    std::string input;
    std::string expected;
};

class SanitizeTest : public ::testing::TestWithParam<SanitizeCase> {};

TEST_P(SanitizeTest, ReplacesEveryMalformedByte) {
    const auto& c = GetParam();
    EXPECT_EQ(utf8::sanitize(c.input), c.expected);
}

// There is one replacement per bad byte, not per sequence: the cut-off E6 97 gives two, the
// surrogate ED A0 80 three. NUL is replaced too; its input needs an explicit length because a
// plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Utf8, SanitizeTest,
    ::testing::Values(SanitizeCase{"ascii", "plain text", "plain text"},
                      SanitizeCase{"japanese", "\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},
                      SanitizeCase{"four_byte", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                      SanitizeCase{"lone_continuation", "a\x80z", "a" + kFFFD + "z"},
                      SanitizeCase{"bad_lead", "\xFF\xFE", kFFFD + kFFFD},
                      SanitizeCase{"truncated_at_end", "ok\xE6\x97", "ok" + kFFFD + kFFFD},
                      SanitizeCase{"truncated_inside", "\xE6\x97x", kFFFD + kFFFD + "x"},
                      SanitizeCase{"overlong_slash", "\xC0\xAF", kFFFD + kFFFD},
                      SanitizeCase{"overlong_three", "\xE0\x80\xAF", kFFFD + kFFFD + kFFFD},
                      SanitizeCase{"surrogate", "\xED\xA0\x80", kFFFD + kFFFD + kFFFD},
                      SanitizeCase{"above_max", "\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD},
                      SanitizeCase{"nul", std::string("a\0b", 3), "a" + kFFFD + "b"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(Utf8, IndexAndOffsetConversionsCountCodePoints) {
    const std::string s = "a\xE6\x97\xA5" "b\xF0\x9F\x98\x80" "c";  // a 日 b 😀 c
    // Characters start at bytes 0, 1, 4, 5 and 9 of 10. Positions past the end are clamped to the
    // size or the length.
    EXPECT_EQ(utf8::length(s), 5u);
    EXPECT_EQ(utf8::byteOffset(s, 0), 0u);
    EXPECT_EQ(utf8::byteOffset(s, 2), 4u);
    EXPECT_EQ(utf8::byteOffset(s, 4), 9u);
    EXPECT_EQ(utf8::byteOffset(s, 99), s.size());
    EXPECT_EQ(utf8::charIndex(s, 4), 2u);
    EXPECT_EQ(utf8::charIndex(s, 9), 4u);
    EXPECT_EQ(utf8::charIndex(s, 999), 5u);
    // Byte 1 starts the three-byte character, so next() decodes it and moves pos to 4.
    std::size_t pos = 1;
    EXPECT_EQ(utf8::next(s, pos), U'\u65E5');
    EXPECT_EQ(pos, 4u);
}

TEST(Utf8, AppendEncodesAndRejectsNonScalarValues) {
    std::string out;
    utf8::append(out, U'A');
    utf8::append(out, 0xE9);
    utf8::append(out, 0x65E5);
    utf8::append(out, 0x1F600);
    // A surrogate and a value above 0x10FFFF each append one replacement character.
    utf8::append(out, 0xD800);
    utf8::append(out, 0x110000);
    EXPECT_EQ(out, "A\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80" + kFFFD + kFFFD);
}

TEST(Utf8, NormalizesEveryLineBreakToNewline) {
    EXPECT_EQ(utf8::normalizeNewlines("a\r\nb\rc\nd\r"), "a\nb\nc\nd\n");
    // The first CR stands alone and the CR LF pair counts once, giving two breaks, not three.
    EXPECT_EQ(utf8::normalizeNewlines("\r\r\n"), "\n\n");
}

}  // namespace
}  // namespace velmora::rt
