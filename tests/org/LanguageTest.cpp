/*
 * Feeds small XML documents to the language manager and checks text lookup, placeholder filling,
 * the switch between languages and the shrinking of text to fit a field, then checks the shared
 * default text format. The manager is a single shared object, and tables added to it stay there.
 * The tests set the default domain before they add the matching table, and lookups then read from
 * that table.
 */
#include <gtest/gtest.h>

#include "org/manager/FontManager.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/LanguageManager.hpp"
#include "rt/text/TextField.hpp"

using namespace velmora;

namespace {
// Wraps the entries in the root element. A function that returns a value can't use a fatal
// assertion, so a parse error is recorded as a failure and an empty document is returned.
rt::XmlDocument doc(const std::string& body) {
    auto d = rt::XmlDocument::parse("<content lang=\"en\" label=\"en\">" + body + "</content>");
    EXPECT_TRUE(d.ok()) << d.message();
    return d.valueOr(rt::XmlDocument{});
}

class Language : public ::testing::Test {
protected:
};
}  // namespace

// Holds as long as no language has been added: the domain reads "ZH", and lookups give empty text
// instead of failing, even with arguments to fill in.
TEST_F(Language, LookupsBeforeAnyFileAreEmpty) {
    EXPECT_EQ(LanguageManager::instance().currDomain(), "ZH");
    EXPECT_EQ(LanguageManager::instance().getValueById("MESSAGE_01"), "");
    EXPECT_EQ(LanguageManager::instance().getTextByID("MESSAGE_01", {"1"}), "");
}

TEST_F(Language, LineBreaksAndPlaceholders) {
    auto& lm = LanguageManager::instance();
    GlobalManagerState::defaultDomain = "EN";
    // CDATA is needed because a bare <br> or <% would not be well-formed XML. The manager itself
    // turns <br> into a line break.
    lm.addLanguage("EN", doc(R"(<text id="TWO"><![CDATA[first<br>second]]></text>)"
                             R"(<text id="ARGS"><![CDATA[Buy <%gems%> for <%price%> coins]]></text>)"
                             R"(<text id="SPLIT"><![CDATA[a <%x<br>%> b <%y%>]]></text>)"
                             R"(<text id="DUP">old</text><text id="DUP">new</text>)"));
    EXPECT_EQ(lm.getValueById("TWO"), "first\nsecond");
    EXPECT_EQ(lm.getValueById("missing"), "");
    // When an id appears twice, the later entry wins.
    EXPECT_EQ(lm.getValueById("DUP"), "new");
    struct Case {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"5", "100"}, "Buy 5 for 100 coins"},
        {{"5"}, "Buy 5 for <%price%> coins"},
        {{}, "Buy <%gems%> for <%price%> coins"},
        {{"5", "100", "extra"}, "Buy 5 for 100 coins"},
    };
    // Arguments fill the marks by position; the names inside the marks play no part. Marks without
    // an argument stay visible in the text, and surplus arguments are ignored.
    for (auto& c : cases) EXPECT_EQ(lm.getTextByID("ARGS", c.args), c.out) << c.args.size();
    // A placeholder never spans a line break: the first mark is skipped.
    EXPECT_EQ(lm.getTextByID("SPLIT", {"Q"}), "a <%x\n%> b Q");
    EXPECT_EQ(lm.getValueNumById("ARGS"), 2);
}

TEST_F(Language, SwitchKeepsOldTableButUsesTheNewOne) {
    auto& lm = LanguageManager::instance();
    GlobalManagerState::defaultDomain = "EN";
    lm.addLanguage("EN", doc(R"(<text id="HELLO">Hello</text>)"));
    GlobalManagerState::defaultDomain = "JP";
    lm.addLanguage("JP", doc(R"(<text id="HELLO">こんにちは</text>)"));
    // Adding the second language doesn't drop the first table; the same id is now simply looked up
    // in the current domain.
    EXPECT_TRUE(lm.hasTable("EN"));
    EXPECT_EQ(lm.currDomain(), "JP");
    EXPECT_EQ(lm.getValueById("HELLO"), "こんにちは");
}

TEST_F(Language, ShrinkToFitStopsAtNine) {
    // Sets up a field with the given size and box, lets the manager adjust it and returns the size
    // it ends with. The format goes in before the text so that the text starts out at that size.
    auto shrinkFrom = [](double size, const std::string& text, double width, double height) {
        rt::TextField f;
        rt::TextFormat fmt;
        fmt.size = size;
        fmt.font = "Arial";
        f.setDefaultTextFormat(fmt);
        f.setText(text);
        f.setWidth(width);
        f.setHeight(height);
        LanguageManager::adjustTextField(&f);
        return *f.getTextFormat().size;
    };
    // Never fits: ends at 9.
    EXPECT_EQ(shrinkFrom(12, "a very long text that cannot fit in ten pixels", 10, 100), 9);
    // Already at or below 9: unchanged.
    EXPECT_EQ(shrinkFrom(8, "a very long text", 10, 100), 8);
    // Fits already: unchanged.
    EXPECT_EQ(shrinkFrom(20, "ok", 400, 100), 20);
    // Fits after some shrinking: below the start, above the floor.
    double s = shrinkFrom(30, "Summon now", 120, 100);
    EXPECT_LT(s, 30);
    EXPECT_GT(s, 9);
}

TEST(FontManager, DefaultFormatAfterInitialize) {
    FontManager::instance().initialize();
    // Taken by reference, so these checks read the shared format itself and not a copy.
    const auto& f = FontManager::defaultFormat();
    EXPECT_EQ(f.font, "Arial");
    EXPECT_EQ(f.size, 24);
    EXPECT_EQ(f.color, 0xFF0000u);
    EXPECT_EQ(f.align, rt::TextFormatAlign::CENTER);
    EXPECT_EQ(FontManager::instance().deviceFonts().at("SimSun"), "_sans");
    // The shared object: a change is seen by every later reader.
    FontManager::defaultFormat().color = 0xFFFFFF;
    EXPECT_EQ(FontManager::defaultFormat().color, 0xFFFFFFu);
    FontManager::destroy();
}
