/*
 * Exercises the JSON helpers from text to value and back: parse yields either a value or an error
 * with a code and message, stringify writes a value out, and the typed getters read members with a
 * fallback. Malformed text, bad UTF-8 and excessive nesting must all end as ordinary error
 * results.
 */
#include <gtest/gtest.h>

#include <string>

#include "rt/data/Json.hpp"

namespace json = velmora::rt::json;

namespace {

TEST(Json, ParsesPlainValues) {
    auto p = json::parse(R"( {"a":1,"b":[true,null,"x"],"c":{"d":-2.5},"e":"\u3042"} )");
    ASSERT_TRUE(p.ok()) << p.message();
    EXPECT_EQ(json::getInt(*p, "a"), 1);
    EXPECT_EQ((*p)["b"].size(), 3u);
    EXPECT_EQ(json::getNumber((*p)["c"], "d"), -2.5);
    EXPECT_EQ(json::getString(*p, "e"), "\xE3\x81\x82");
    EXPECT_TRUE(p.message().empty());
}

TEST(Json, BadInputIsAnErrorValue) {
    // The explicit length 8 keeps the NUL after the seven characters of {"a":1}, so it counts as
    // trailing input. The 100000 open brackets must fail without exhausting the stack.
    const std::string cases[] = {
        "",
        "{\"a\":1} trailing",
        "{\"a\":1}}",
        "[1,2,]",
        "{\"a\":\"\xFF\xFE\"}",        // invalid UTF-8 inside a string
        "{\"a\":\"\xC3\"}",            // truncated sequence
        "{\"a\":\"\xED\xA0\x80\"}",    // encoded surrogate
        "\xEF\xBB\xBF\xFF",
        "{\"a\":\"\\ud800\"}",         // lone surrogate escape
        std::string("{\"a\":1}\0", 8),
        std::string(100000, '['),
        "nul",
        "01",
    };
    for (const auto& text : cases) {
        auto p = json::parse(text);
        ASSERT_FALSE(p.ok()) << text.substr(0, 40);
        EXPECT_EQ(p.error().code, velmora::rt::Error::Code::Parse);
        EXPECT_FALSE(p.error().message.empty());
    }
    // White space after the value is fine.
    EXPECT_TRUE(json::parse("[1] \n\t").ok());
}

TEST(Json, DeepNestingIsRefusedNotACrash) {
    const auto nested = [](int n, char open, char close) {
        return std::string(static_cast<std::size_t>(n), open) + std::string(static_cast<std::size_t>(n), close);
    };
    // 512 levels is the deepest nesting accepted, and 513 the first refused.
    auto ok = json::parse(nested(512, '[', ']'));
    ASSERT_TRUE(ok.ok()) << ok.message();
    EXPECT_EQ(json::stringify(*ok), nested(512, '[', ']'));
    EXPECT_FALSE(json::parse(nested(513, '[', ']')).ok());
    EXPECT_FALSE(json::parse(nested(100000, '[', ']')).ok());
    // Brackets inside strings do not count.
    EXPECT_TRUE(json::parse("[\"" + std::string(1000, '[') + "\\\"\"]").ok());
}

TEST(Json, StringifyRoundTripsAndReplacesInvalidUtf8) {
    json::Value v = {{"k", "v\"q"}, {"n", 3}, {"list", {1, 2}}};
    const auto text = json::stringify(v);
    auto back = json::parse(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, v);
    // The literal is split because "\xFFb" would read b as another hex digit. The lone 0xFF comes
    // out as EF BF BD, the UTF-8 form of U+FFFD.
    json::Value bad = std::string("a\xFF" "b");
    EXPECT_EQ(json::stringify(bad), "\"a\xEF\xBF\xBD" "b\"");
}

// A string "12" is not converted to a number and 1 is not taken for true, so both give the
// fallback. Numbers do convert: 7.9 is cut to 7, and 1e300 is clamped to the largest int64.
// Reading from a value that is not an object also falls back.
TEST(Json, TypedReadsFallBackOnMissingOrMistypedMembers) {
    auto p = json::parse(R"({"s":"x","n":"12","i":7.9,"b":1,"t":true,"big":1e300})");
    ASSERT_TRUE(p.ok());
    const auto& o = *p;
    EXPECT_EQ(json::getString(o, "s", "f"), "x");
    EXPECT_EQ(json::getString(o, "missing", "f"), "f");
    EXPECT_EQ(json::getInt(o, "n", -1), -1);
    EXPECT_EQ(json::getInt(o, "i"), 7);
    EXPECT_EQ(json::getInt(o, "big"), std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(json::getBool(o, "b", false));
    EXPECT_TRUE(json::getBool(o, "t"));
    EXPECT_EQ(json::find(json::Value::array({1}), "x"), nullptr);
    EXPECT_EQ(json::getString(json::Value(5), "s", "f"), "f");
}

}  // namespace
