/*
 * Runs TextRestrict patterns against sample characters. A table pairs each pattern with characters
 * it must let through and characters it must block, and one parameterized test parses the pattern
 * and asks allows() about both sets. A separate test covers the default-constructed object.
 */
#include <gtest/gtest.h>

#include "rt/text/TextRestrict.hpp"

namespace velmora::rt {
namespace {

// An empty accepted or refused string checks nothing on that side.
struct RestrictCase {
    const char* name;
    const char* pattern;
    std::u32string accepted;
    std::u32string refused;
};

class TextRestrictTest : public ::testing::TestWithParam<RestrictCase> {};

TEST_P(TextRestrictTest, AcceptsAndRefusesAsThePatternSays) {
    const auto& c = GetParam();
    const TextRestrict r = TextRestrict::parse(c.pattern);
    for (const char32_t cp : c.accepted) EXPECT_TRUE(r.allows(cp)) << "pattern '" << c.pattern << "' char " << static_cast<std::uint32_t>(cp);
    for (const char32_t cp : c.refused) EXPECT_FALSE(r.allows(cp)) << "pattern '" << c.pattern << "' char " << static_cast<std::uint32_t>(cp);
}

// A caret switches to exclusion: in a-z^m the m is taken back out of the range, while A was not in
// it. A pattern that begins with a caret starts from everything, so ^0-9 lets a through.
INSTANTIATE_TEST_SUITE_P(
    Patterns, TextRestrictTest,
    ::testing::Values(RestrictCase{"digits", "0-9", U"0459", U"a -/:\u65E5"},
                      RestrictCase{"alnum", "a-zA-Z0-9", U"azAZ09m", U" _-!\u00E9\u65E5"},
                      RestrictCase{"no_space", "^ ", U"ab1!\u65E5", U" "},
                      RestrictCase{"range_then_exclusion", "a-z^m", U"alz", U"mA1"},
                      RestrictCase{"all_but_digits", "^0-9", U"a Z!", U"05"},
                      RestrictCase{"escaped_dash_and_caret", "\\-\\^0-9", U"-^7", U"a\\"},
                      RestrictCase{"escaped_backslash", "\\\\", U"\\", U"a"},
                      RestrictCase{"dash_at_end_is_literal", "ab-", U"ab-", U"c"},
                      RestrictCase{"japanese_range", "\u3041-\u3093", U"\u3042\u3093", U"a\u30A2"},
                      RestrictCase{"empty_accepts_nothing", "", U"", U"a0 "}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(TextRestrict, DefaultAcceptsEverything) {
    const TextRestrict r;
    EXPECT_TRUE(r.acceptsAll());
    EXPECT_TRUE(r.allows(U'a'));
    EXPECT_TRUE(r.allows(U' '));
    EXPECT_TRUE(r.allows(0x65E5));
    // An empty pattern is the opposite of no pattern: it blocks characters instead of accepting
    // them.
    EXPECT_FALSE(TextRestrict::parse("").acceptsAll());
}

}  // namespace
}  // namespace velmora::rt
