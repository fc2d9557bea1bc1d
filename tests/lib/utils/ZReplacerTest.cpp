#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib/data/DataTable.hpp"
#include "lib/utils/ZRegExp.hpp"
#include "lib/utils/ZReplacer.hpp"

using namespace velmora;

namespace {

DataValue regex(const char* p) { return DataValue(std::make_shared<ZRegExp>(p)); }

TEST(ZReplacerTest, PlaceholdersFromTheValuesTable) {
    DataValue values = DataValue::table({{"name", "Rin"}, {"n", 3}});
    EXPECT_EQ(ZReplacer::replace("{name} has {n} pets", {}, values), "Rin has 3 pets");

    // A missing key loses its placeholder and enters the caller's table as the empty text.
    EXPECT_EQ(ZReplacer::replace("a{missing}b{}c", {}, values), "abc");
    EXPECT_EQ(values.tablePtr()->get("missing"), DataValue(""));
    EXPECT_EQ(values.tablePtr()->get(""), DataValue(""));
    EXPECT_EQ(ZReplacer::replace("x{y}z"), "xz") << "no values: an empty table of its own";

    // A value holding another placeholder is filled in a later pass.
    DataValue nested = DataValue::table({{"greet", "hello {who}"}, {"who", "world"}});
    EXPECT_EQ(ZReplacer::replace("{greet}!", {}, nested), "hello world!");

    // A value holding its own placeholder stops after MAX_LOOP passes and keeps it.
    DataValue self = DataValue::table({{"loop", "<{loop}>"}});
    const std::string looped = ZReplacer::replace("{loop}", {}, self);
    EXPECT_EQ(looped, std::string(ZReplacer::MAX_LOOP, '<') + "{loop}" + std::string(ZReplacer::MAX_LOOP, '>'));
}

TEST(ZReplacerTest, EachPatternKind) {
    // A text: only its first occurrence, by a text, a list joined with "," or nothing.
    EXPECT_EQ(ZReplacer::replace("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(ZReplacer::replace("a-b", "-", DataValue::list({1, 2})), "a1,2b");
    EXPECT_EQ(ZReplacer::replace("a-b", "-", 5), "ab");
    EXPECT_EQ(ZReplacer::replace("ab", "x", "y"), "ab");

    // A list: each entry with the value at its position (the empty text where none).
    EXPECT_EQ(ZReplacer::replace("[a][b][c]", DataValue::list({"[a]", "[b]", "[c]"}), DataValue::list({"1", "2"})),
              "12");
    EXPECT_EQ(ZReplacer::replace("x_y", DataValue::list({"_"}), "-"), "x-y") << "a value that is no list";

    // An expression with named groups, and one without (it matches, changes nothing, ends).
    DataValue values = DataValue::table({{"k", "v"}});
    EXPECT_EQ(ZReplacer::replace("<k>", regex("<(?<key>\\w+)>"), values), "v");
    EXPECT_EQ(ZReplacer::replace("aaa", regex("a"), values), "aaa");
    EXPECT_EQ(ZReplacer::replace("abc", regex("("), values), "abc") << "an expression that does not compile";

    // Any other kind gives the empty text.
    EXPECT_EQ(ZReplacer::replace("abc", 5), "");
    EXPECT_EQ(ZReplacer::replace("abc", DataValue::table()), "");
}

TEST(ZReplacerTest, RegExpNamedGroups) {
    ZRegExp re("(?<a>x)(y)?(?<b>z)?");
    ASSERT_TRUE(re.ok());
    auto m = re.firstMatch("--x--");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->begin, 2u);
    EXPECT_EQ(m->end, 3u);
    ASSERT_EQ(m->named.size(), 2u);
    EXPECT_EQ(m->named[0].first, "a");
    EXPECT_EQ(m->named[0].second, std::optional<std::string>("x"));
    EXPECT_EQ(m->named[1].second, std::nullopt);
    EXPECT_FALSE(re.firstMatch("nothing"));
    ZRegExp bad("(");
    EXPECT_FALSE(bad.ok());
    EXPECT_FALSE(bad.error().empty());
    ZRegExp utf("(?<w>[^ ]+)");
    EXPECT_EQ(utf.firstMatch("\xE3\x81\x82\xE3\x81\x84 x")->named[0].second, std::optional<std::string>("\xE3\x81\x82\xE3\x81\x84"));
}

}  // namespace
