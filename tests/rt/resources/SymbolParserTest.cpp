/*
 * Checks SymbolParser::parse and SymbolParser::parseColor against JSON written inline. A
 * successful parse yields a shared ClipDef, and a failed one yields an Error carrying a path and a
 * message, so each test first looks at which alternative the returned variant holds. One large
 * document covers the fields that parse correctly, a table of small documents covers the
 * rejections, and a second table covers colour text. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rt/resources/SymbolParser.hpp"

using namespace velmora::rt;
using nlohmann::json;

namespace {

// Unwraps a parse that is expected to succeed. ADD_FAILURE records the error but does not leave
// the function, so nullptr is returned as well and the caller has to check for it before
// dereferencing. Text that is not valid JSON makes json::parse throw before SymbolParser is
// reached.
std::shared_ptr<const ClipDef> ok(const char* text) {
    auto r = SymbolParser::parse(json::parse(text));
    if (auto* e = std::get_if<SymbolParser::Error>(&r)) {
        ADD_FAILURE() << e->describe();
        return nullptr;
    }
    return std::get<std::shared_ptr<const ClipDef>>(r);
}

}  // namespace

TEST(SymbolParser, ReadsFramesLabelsStopsAndEveryChildKind) {
    auto def = ok(R"({
      "frames": 3, "labels": {"up": 1, "down": 2}, "stops": [2, 1, 2],
      "children": [
        {"name": "bg", "shape": [{"rect": [0, 0, 10, 20], "radius": 4, "fill": "#FF0000", "alpha": 0.5},
                                  {"ellipse": [1, 2, 3, 4], "line": 2, "lineColor": "#00FF00"},
                                  {"polygon": [0, 0, 5, 0, 5, 5], "fill": "#123"}]},
        {"name": "pic", "picture": "j_fire", "w": 52, "h": 52, "x": 3, "y": 4, "smoothing": false},
        {"name": "Txt_A_EB", "text": {"w": 200, "h": 30, "size": 18, "color": "0x00FF00", "align": "center",
                                      "input": true, "password": true, "maxChars": 9, "restrict": "a-z", "value": "hi"}},
        {"name": "ref", "symbol": "Other", "from": 2, "to": 3,
         "keys": [{"frame": 3, "x": 30, "alpha": 0}, {"frame": 2, "x": 10}]},
        {"name": "inner", "clip": {"frames": 2, "stops": "all"}}
      ]})");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->frames, 3);
    EXPECT_EQ(def->labels.at("down"), 2);
    // The document lists the stops as 2, 1, 2; the result is in ascending order with the duplicate
    // dropped.
    EXPECT_EQ(def->stops, (std::vector<int>{1, 2}));
    // Fatal on a wrong count, because the checks below index children 0 to 4.
    ASSERT_EQ(def->children.size(), 5u);
    const auto& shape = def->children[0].shape;
    ASSERT_EQ(shape.size(), 3u);
    // The item is written as a rect, and its radius of 4 turns it into a RoundRect.
    EXPECT_EQ(shape[0].kind, ShapeItemDef::Kind::RoundRect);
    EXPECT_EQ(*shape[0].fill, 0xFF0000u);
    EXPECT_DOUBLE_EQ(shape[0].fillAlpha, 0.5);
    EXPECT_EQ(shape[1].kind, ShapeItemDef::Kind::Ellipse);
    // An item with just a line keeps its fill empty instead of getting a default colour.
    EXPECT_FALSE(shape[1].fill.has_value());
    EXPECT_EQ(shape[2].kind, ShapeItemDef::Kind::Polygon);
    // Three-digit colours double each digit, so #123 becomes 0x112233.
    EXPECT_EQ(*shape[2].fill, 0x112233u);
    const auto& pic = def->children[1];
    EXPECT_EQ(pic.kind, ChildDef::Kind::Picture);
    EXPECT_EQ(pic.picture, "j_fire");
    EXPECT_EQ(*pic.pictureWidth, 52);
    EXPECT_FALSE(pic.smoothing);
    const auto& txt = def->children[2].text;
    EXPECT_EQ(txt.color, 0x00FF00u);
    EXPECT_TRUE(txt.input);
    EXPECT_TRUE(txt.password);
    EXPECT_EQ(txt.maxChars, 9);
    EXPECT_EQ(*txt.restrict, "a-z");
    EXPECT_EQ(txt.value, "hi");
    const auto& ref = def->children[3];
    EXPECT_EQ(ref.kind, ChildDef::Kind::Symbol);
    EXPECT_EQ(ref.from, 2);
    EXPECT_EQ(*ref.to, 3);
    ASSERT_EQ(ref.keys.size(), 2u);
    EXPECT_EQ(ref.keys[0].frame, 2);  // sorted by frame
    // This key comes first in the document but has the later frame, 3. Its alpha of 0 is a real
    // value, distinct from the missing alpha of the frame 2 key.
    EXPECT_EQ(*ref.keys[1].alpha, 0);
    EXPECT_FALSE(ref.keys[0].alpha.has_value());
    // The nested clip has two frames, so "all" expands to stops 1 and 2.
    EXPECT_EQ(def->children[4].clip->stops, (std::vector<int>{1, 2}));
}

TEST(SymbolParser, ReportsThePathOfTheBadValue) {
    // path is a prefix of the expected error path, and message is a fragment of the expected text,
    // so wording around the fragment may change freely.
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {R"({"frames": 0})", "frames", "at least one frame"},
        {R"({"frames": "2"})", "frames", "whole number"},
        {R"({"framez": 2})", "framez", "unknown key"},
        {R"({"labels": {"a": 2}})", "labels.a", "outside 1..1"},
        {R"({"frames": 2, "labels": {"a": 2, "b": 2}})", "labels.", "already has a label"},
        {R"({"stops": [3]})", "stops[0]", "outside"},
        {R"({"stops": "some"})", "stops", "\"all\""},
        {R"({"children": {}})", "children", "list of children"},
        {R"({"children": [{"name": "x"}]})", "children[0]", "exactly one of"},
        {R"({"children": [{"picture": "a", "text": {"w": 1, "h": 1}}]})", "children[0]", "exactly one of"},
        {R"({"children": [{"text": {"w": 10, "h": 10, "size": "big"}}]})", "children[0].text.size", "expected a number"},
        {R"({"children": [{"text": {"w": 0, "h": 10}}]})", "children[0].text", "positive w and h"},
        {R"({"children": [{"text": {"w": 10, "h": 10, "align": "middle"}}]})", "children[0].text.align", "one of"},
        {R"({"children": [{"text": {"w": 10, "h": 10, "color": "red"}}]})", "children[0].text.color", "colour"},
        {R"({"children": [{"shape": [{"rect": [0, 0, 1]}]}]})", "children[0].shape[0].rect", "[x, y, w, h]"},
        {R"({"children": [{"shape": [{"rect": [0, 0, 1, 1]}]}]})", "children[0].shape[0]", "fill or a line"},
        {R"({"children": [{"shape": [{"ellipse": [0, 0, 1, 1], "radius": 2, "fill": "#000"}]}]})", "children[0].shape[0].radius", "corners"},
        {R"({"children": [{"shape": [{"polygon": [0, 0, 1, 1], "fill": "#000"}]}]})", "children[0].shape[0].polygon", "three points"},
        {R"({"frames": 2, "children": [{"symbol": "A", "from": 3}]})", "children[0].from", "outside 1..2"},
        {R"({"frames": 3, "children": [{"symbol": "A", "from": 2, "to": 1}]})", "children[0].to", "outside 2..3"},
        {R"({"frames": 3, "children": [{"symbol": "A", "to": 2, "keys": [{"frame": 3, "x": 1}]}]})", "children[0].keys[0].frame", "does not exist on frame 3"},
        {R"({"frames": 3, "children": [{"symbol": "A", "keys": [{"frame": 2}, {"frame": 2}]}]})", "children[0].keys[1].frame", "two keys"},
        {R"({"children": [{"symbol": "A", "keys": [{"x": 1}]}]})", "children[0].keys[0].frame", "missing"},
        {R"({"children": [{"symbol": "A", "w": 10}]})", "children[0]", "picture children"},
        {R"({"children": [{"symbol": ""}]})", "children[0].symbol", "empty"},
        {R"({"children": [{"picture": "p", "w": 5000}]})", "children[0]", "at most 4096"},
        {R"({"children": [{"clip": {"children": [{"text": {"w": 5, "h": 5, "bold": 1}}]}}]})", "children[0].clip.children[0].text.bold", "true or false"},
        {R"([1, 2])", "", "expected an object"},
    };
    // The two-labels case gives just "labels." as its path, so it accepts either label as the one
    // reported. The last case has an empty path, which matches as a prefix of anything, leaving
    // its message to decide.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto r = SymbolParser::parse(json::parse(c.json));
        auto* e = std::get_if<SymbolParser::Error>(&r);
        // Stops the whole test at the first document that parses, since e is dereferenced below.
        ASSERT_NE(e, nullptr);
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(e->path.rfind(c.path, 0), 0u) << e->describe();
        EXPECT_NE(e->message.find(c.message), std::string::npos) << e->describe();
    }
}

TEST(SymbolParser, Colours) {
    // An accepted colour needs a # or 0x prefix. Hex digits may be in either case, #F80 widens to
    // 0xFF8800, and a wrong digit count or a non-hex digit gives nullopt.
    const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
        {"#FF8000", 0xFF8000u}, {"#ff8000", 0xFF8000u}, {"#F80", 0xFF8800u}, {"0x00FF00", 0x00FF00u},
        {"FF8000", std::nullopt}, {"#FF80", std::nullopt}, {"#GG0000", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(SymbolParser::parseColor(text), want) << text;
}
