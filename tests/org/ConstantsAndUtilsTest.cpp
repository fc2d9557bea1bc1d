/*
 * Checks constant tables and small helpers against values worked out by hand: lookups that depend
 * on the language, an element multiplier table, time text, sorting and splitting of lists, string
 * parsing and random draws. Two pieces of shared state need care. The global language is changed
 * by one test and put back by a guard object, and the random generator is seeded before numbers
 * are drawn. Where a result is random, the tests check its range, its total or the characters used
 * instead of one exact value.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "org/data/enum/Constants.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/data/enum/ElementType.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/utils/ArrayUtil.hpp"
#include "org/utils/RandomUtil.hpp"
#include "org/utils/StringUtil.hpp"
#include "org/utils/TimeUtil.hpp"

using namespace velmora;

namespace {
// Copies the global language when built and writes it back when destroyed. Because a destructor
// does the work, the old value returns even if the test leaves early, so later tests don't inherit
// a changed language.
struct LanguageGuard {
    std::string saved = GlobalManagerState::language;
    ~LanguageGuard() { GlobalManagerState::language = saved; }
};
}  // namespace

TEST(Constants, TutorialBoardsOnlyForLevelsOneToFive) {
    for (int level : {-1, 0, 6, 99}) EXPECT_FALSE(Constants::getHelpBlockArr(level).has_value()) << level;
    auto b1 = Constants::getHelpBlockArr(1);
    ASSERT_TRUE(b1);
    // Must be a fatal check: the lines below index into the rows, which would be undefined
    // behaviour on a shorter table.
    ASSERT_EQ(b1->size(), 5u);
    for (auto& row : *b1) EXPECT_EQ(row.size(), 6u);
    EXPECT_EQ((*b1)[1], (std::vector<int>{0, 5, 0, 2, 5, 2}));
    // Levels 3, 4 and 5 share one board, while level 2 has a different one.
    EXPECT_EQ(Constants::getHelpBlockArr(3), Constants::getHelpBlockArr(4));
    EXPECT_EQ(Constants::getHelpBlockArr(4), Constants::getHelpBlockArr(5));
    EXPECT_NE(Constants::getHelpBlockArr(2), Constants::getHelpBlockArr(3));
    // Each call is a fresh table the caller may change.
    (*b1)[0][0] = 42;
    EXPECT_EQ((*Constants::getHelpBlockArr(1))[0][0], 0);
}

TEST(Constants, LanguageLookups) {
    LanguageGuard g;
    struct Case {
        const char* lang;
        int width;
        std::string type;
    } cases[] = {{"EN", 12, "1"}, {"", 12, "1"}, {"FR", 12, "1"}, {"JP", 24, "2"}};
    // An empty language and the unlisted "FR" give the same answers as "EN", so 12 and "1" act as
    // the fallback; "JP" gives 24 and "2".
    for (auto& c : cases) {
        GlobalManagerState::language = c.lang;
        EXPECT_EQ(Constants::getTextPixelWidth(), c.width) << c.lang;
        EXPECT_EQ(Constants::getLanguageType(), c.type) << c.lang;
    }
}

TEST(Constants, ElementTablesAndNames) {
    // The order of the indices matters: FIRE then NATURAL gives 2, the reverse gives 0.5. LIGHT
    // and SHADOW are the exception, with 2 in both directions.
    EXPECT_EQ(Constants::restriction[ElementType::FIRE][ElementType::NATURAL], 2);
    EXPECT_EQ(Constants::restriction[ElementType::NATURAL][ElementType::FIRE], 0.5);
    EXPECT_EQ(Constants::restriction[ElementType::LIGHT][ElementType::SHADOW], 2);
    EXPECT_EQ(Constants::restriction[ElementType::SHADOW][ElementType::LIGHT], 2);
    // Indices 0 to 2 are neutral here: LIGHT has the multiplier 1 against them, and they have 1
    // against SHADOW.
    for (int other = 0; other < 3; ++other) {
        EXPECT_EQ(Constants::restriction[ElementType::LIGHT][other], 1);
        EXPECT_EQ(Constants::restriction[other][ElementType::SHADOW], 1);
    }
    EXPECT_EQ(Constants::colorArr[ElementType::WATER], 0x31BCD4u);
    EXPECT_STREQ(EffectType::legendary, "LenendaryEffect");
    EXPECT_STREQ(EffectType::missle, "MissleEffect");
    EXPECT_EQ(Constants::magicSummonActivityNum, 7);
}

TEST(TimeUtil, FormatNumberAndConversions) {
    struct Case {
        double n;
        const char* text;
    } cases[] = {{9, "09"}, {10, "10"}, {0, "00"}, {5, "05"}, {12, "12"}};
    for (auto& c : cases) EXPECT_EQ(TimeUtil::formatNumber(c.n), c.text) << c.n;
    EXPECT_EQ(TimeUtil::getMillSecoundsBySeconds(1.5), 1500.0);
    // The units differ between these two calls. m_s takes seconds: 125 = 2 * 60 + 5. h_m_s takes
    // milliseconds: 3723000 ms is 3723 s = 3600 + 2 * 60 + 3.
    EXPECT_EQ(TimeUtil::m_s(125), "02:05");
    EXPECT_EQ(TimeUtil::h_m_s(3723000), "01:02:03");
}

TEST(TimeUtil, HourMinuteOnTheDeviceDate) {
    EXPECT_EQ(TimeUtil::getTimeBy_H_M(""), 0);
    // A fixed day: local noon of some date.
    std::tm noon{};
    // std::tm counts years from 1900 and months from 0, so month 5 is June.
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 5;
    noon.tm_mday = 15;
    noon.tm_hour = 12;
    // A value of -1 lets mktime work out whether daylight saving time applies on that date.
    noon.tm_isdst = -1;
    std::int64_t day = std::mktime(&noon);
    std::tm expected = noon;
    expected.tm_hour = 8;
    expected.tm_min = 30;
    // mktime filled in the flag in noon, and the copy took it over. It is set back to -1 so that
    // it's worked out again for the new hour.
    expected.tm_isdst = -1;
    // The date comes from the second argument and the clock time from the text, so noon on 15 June
    // with "08:30" gives 08:30 on the same day.
    EXPECT_EQ(TimeUtil::getTimeBy_H_M_on("08:30", day), static_cast<double>(std::mktime(&expected)));
    std::tm midnight = noon;
    // "24:00" is accepted and means 00:00 of the following day, here 16 June.
    midnight.tm_mday = 16;
    midnight.tm_hour = 0;
    midnight.tm_isdst = -1;
    EXPECT_EQ(TimeUtil::getTimeBy_H_M_on("24:00", day), static_cast<double>(std::mktime(&midnight)));
    // Text that holds no numbers counts as 00:00 of the given day; it does not give the plain 0
    // that an empty string does.
    std::tm zero = noon;
    zero.tm_hour = 0;
    zero.tm_isdst = -1;
    EXPECT_EQ(TimeUtil::getTimeBy_H_M_on("xx:yy", day), static_cast<double>(std::mktime(&zero)));
}

TEST(ArrayUtil, OrderByKeySortsNumbersAndPutsOthersLast) {
    nlohmann::json arr = nlohmann::json::parse(
        R"([{"friendNum":10},{"friendNum":"3"},{"friendNum":"many"},{"other":1},{"friendNum":5}])");
    // Sorts in place and returns a reference to the same array. The text "3" is ordered as the
    // number 3 but stays a string, which gives "3", 5, 10.
    nlohmann::json& same = ArrayUtil::orderByKey(arr, "friendNum");
    EXPECT_EQ(&same, &arr);
    EXPECT_EQ(arr[0]["friendNum"], "3");
    EXPECT_EQ(arr[1]["friendNum"], 5);
    EXPECT_EQ(arr[2]["friendNum"], 10);
    // The two without a number come last.
    EXPECT_FALSE(ArrayUtil::numberOf(arr[3].value("friendNum", nlohmann::json())).has_value());
    // value() supplies a null when the key is missing, so the entry with "many" and the one
    // without the key can be tested alike, whichever of them comes first.
    EXPECT_FALSE(ArrayUtil::numberOf(arr[4].value("friendNum", nlohmann::json())).has_value());

    // Many non-numbers mixed in: the comparator must stay a strict weak ordering (no UB, sorted numbers).
    std::vector<std::optional<double>> v;
    // Every third entry, starting with the first, is empty. The numbers in between run down from
    // 199 to 1, so the sort has to reverse them as well as move the empty entries.
    for (int i = 0; i < 200; ++i) v.push_back(i % 3 == 0 ? std::nullopt : std::optional<double>(200 - i));
    ArrayUtil::orderByKey(v, [](const std::optional<double>& x) { return x; });
    bool seenNone = false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i]) {
            seenNone = true;
            continue;
        }
        EXPECT_FALSE(seenNone) << "number after a non-number at " << i;
        // The previous entry is tested before it is dereferenced, since reading an empty optional
        // is undefined behaviour.
        if (i > 0 && v[i - 1]) {
            EXPECT_LE(*v[i - 1], *v[i]);
        }
    }
}

TEST(StringUtil, OneWordUpAndFormulas) {
    EXPECT_EQ(StringUtil::onewordUp("language"), "Language");
    EXPECT_EQ(StringUtil::onewordUp("LANGUAGE"), "LANGUAGE");
    EXPECT_EQ(StringUtil::onewordUp(""), "");
    EXPECT_EQ(StringUtil::onewordLower("Sound"), "sound");
    // "|" separates the groups and "*" the parts within a group, so the second group of
    // "a*b|c*d*e" is c, d, e.
    auto f = StringUtil::parseFormula("a*b|c*d*e");
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[1], (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_TRUE(StringUtil::parseFormula("").empty());
    // The part after "*" becomes the key and the part before it the value: "2*y" is stored as y ->
    // "2".
    EXPECT_EQ(StringUtil::reparseFormulaObject("1*x|2*y").at("y"), "2");
    EXPECT_EQ(StringUtil::trim("  a b \t"), "a b");
}

TEST(RandomUtil, RangeCoversWholeNumbersBelowMax) {
    RandomUtil::seed(1234);
    // Collects the distinct results. With values limited to whole numbers from 0 up to but not
    // including 6, a size of 6 proves that 0 to 5 all came up.
    std::set<double> seen;
    for (int i = 0; i < 2000; ++i) {
        double v = RandomUtil::range(0, 6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        ASSERT_EQ(v, std::floor(v));
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    bool fractional = false;
    for (int i = 0; i < 100; ++i) {
        // Passing false turns off the rounding to whole numbers. A single draw might still be
        // whole, so one fractional result among 100 is enough.
        double v = RandomUtil::range(0, 6, false);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        fractional = fractional || v != std::floor(v);
    }
    EXPECT_TRUE(fractional);
    double out = 0;
    // The list must hold exactly a lower and an upper bound; with none or three entries the call
    // returns false. For {10, 12} the upper bound is excluded, leaving 10 or 11.
    EXPECT_FALSE(RandomUtil::ranges({}, out));
    EXPECT_FALSE(RandomUtil::ranges({1, 2, 3}, out));
    EXPECT_TRUE(RandomUtil::ranges({10, 12}, out));
    EXPECT_TRUE(out == 10 || out == 11);
    // Each text is the range of one channel. Both ends are equal here, so the result is fixed:
    // 255, 0 and 16 are FF, 00 and 10 in hex.
    std::uint32_t c = RandomUtil::color("255-255", "0-0", "16-16");
    EXPECT_EQ(c, 0xFF0010u);
    std::string s = RandomUtil::bit(50, "a-c");
    EXPECT_EQ(s.find_first_not_of("abc"), std::string::npos);
}

TEST(ArrayUtil, SplittingAndRecordHelpers) {
    RandomUtil::seed(7);
    for (int count : {0, 3}) {
        auto parts = ArrayUtil::splitNum(100, 5, 20, count);
        std::int64_t sum = 0;
        for (auto p : parts) sum += p;
        EXPECT_EQ(sum, 100) << count;
        // With a count of 3, at most three parts must still add up to 100, so at least one is 34
        // or more, above the 20 passed in. The total takes precedence.
        if (count) {
            EXPECT_LE(parts.size(), 3u);
        }
    }
    // 23 is below 100 but not below 10, so the pair {10, 5} applies: four pieces of 5, with the
    // remainder 3 in front. In the next case 7 is below 10 and stays whole.
    EXPECT_EQ(ArrayUtil::meanNum(23, {{100, 50}, {10, 5}}), (std::vector<std::int64_t>{3, 5, 5, 5, 5}));
    EXPECT_EQ(ArrayUtil::meanNum(7, {{10, 5}}), (std::vector<std::int64_t>{7}));
    struct R {
        int id;
        double x, y;
    };
    std::vector<R> rs{{1, 3, 1}, {2, 1, 2}, {1, 2, 0}};
    EXPECT_EQ(ArrayUtil::defoamByID(rs).size(), 2u);
    ArrayUtil::orderX(rs);
    EXPECT_EQ(rs[0].x, 1);
    ArrayUtil::orderY(rs);
    EXPECT_EQ(rs[0].y, 0);
    // Finds the mark, then returns the text between it and the nearest opening bracket before it.
    // The first "]" counts, so the result is "b" and not "ico:fire". An opening bracket directly
    // before the mark, or a mark that isn't found, gives an empty string.
    EXPECT_EQ(StringUtil::searchStrForwardIco("a[b]c[ico:fire] x", "]", "["), "b");
    EXPECT_EQ(StringUtil::searchStrForwardIco("[one][two]", "two]"), "");
    EXPECT_EQ(StringUtil::searchStrForwardIco("x[key=7", "=7"), "key");
    EXPECT_EQ(StringUtil::searchStrForwardIco("none", "zz"), "");
}
