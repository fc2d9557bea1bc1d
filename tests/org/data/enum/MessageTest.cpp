/*
 * Checks the texts that Message builds from the loaded language tables. Message and
 * LanguageManager are process-wide, so the fixture discards both before each test; a test then
 * loads a language and reads fields. The texts are fixed when the object is built, so the order of
 * loading, building and destroying matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "org/core/Singleton.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/LanguageManager.hpp"

using namespace velmora;

namespace {
// A parse error is recorded as a failure with the file's name, and an empty document is returned
// so that the calling test can go on.
rt::XmlDocument shipped(const char* file) {
    std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "xml" / file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto d = rt::XmlDocument::parse(std::string_view(bytes));
    EXPECT_TRUE(d.ok()) << file;
    return d.valueOr(rt::XmlDocument{});
}

class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Message::destory();
        LanguageManager::destroy();
    }
    void load(const char* domain, const char* file) {
        // Lookups pass an id without a domain, so the default has to name the table being added.
        GlobalManagerState::defaultDomain = domain;
        LanguageManager::instance().addLanguage(domain, shipped(file));
    }
    // The expected text, looked up without going through Message.
    static std::string text(std::string_view id, const std::vector<std::string>& args = {}) {
        return args.empty() ? LanguageManager::instance().getValueById(id)
                            : LanguageManager::instance().getTextByID(id, args);
    }
};
}  // namespace

TEST_F(MessageTest, FieldsCarryTheirIdsAndPrices) {
    load("EN", "en.xml");
    const Message& m = Message::instance();
    struct Case {
        // A reference into the Message object, which therefore has to stay alive while the table
        // is used.
        const std::string& field;
        const char* id;
        std::vector<std::string> args;
    } cases[] = {
        {m.BUY_STAMINA, "CONFIRM_WINDOW_04", {"1"}},
        {m.PVP_BUY_STAMINA, "CONFIRM_WINDOW_04_01", {"1"}},
        {m.BUY_BAG, "CONFIRM_WINDOW_03", {"1", "4"}},
        {m.FRIEND_SUMMON, "MESSAGE_02", {"100"}},
        {m.MAGIC_SUMMON, "MESSAGE_03", {"5"}},
        {m.FRIEND_SUMMON_NOT_ENOUGH, "UI_0928_07", {"100"}},
        {m.PAY_FOR_RELIVE, "CONFIRM_WINDOW_07", {"1"}},
        {m.SPELL_FOR_BATTLE, "CONFIRM_WINDOW_09", {"1"}},
        {m.SUMMON_FOR_FREE, "EVENT_1023_16", {"7"}},
        {m.DEL_CACHE, "MESSAGE_01", {}},
        {m.SERVER_REQUEST_OUT_TIME, "MESSAGE_06", {}},
        {m.SERVER_REQUEST_MUTI_LOGIN, "MESSAGE_32", {}},
        {m.REGISTER_USER_ERROR, "UI_DATA_12", {}},
        {m.OUT_TIME, "MESSAGE_31", {}},
        {m.FRIEND_EXSIT, "EVENT_1023_13", {}},
        {m.CONNECT_FAIL, "UI_0928_22", {}},
        {m.NEWBIE_1_1, "NEWBIE_01", {}},
        {m.NEWBIE_1_8, "NEWBIE_08", {}},
        {m.NEWBIE_2_1, "NEWBIE_09", {}},
        {m.NEWBIE_5_4, "NEWBIE_23", {}},
        {m.NEWBIE_6_1, "NEWBIE_24", {}},
        {m.NEWBIE_9_2, "NEWBIE_32", {}},
    };
    for (const auto& c : cases) {
        // Needed beside the comparison: an id missing from the file would make both sides empty
        // and thus equal.
        EXPECT_FALSE(c.field.empty()) << c.id;
        EXPECT_EQ(c.field, text(c.id, c.args)) << c.id;
        EXPECT_EQ(c.field.find("<%"), std::string::npos) << c.id << ": every placeholder is filled";
    }
    ASSERT_EQ(m.helperTips.size(), 20u);
    // The list holds ids, not texts. Numbering starts at 1, so index 9 is TIP_10.
    EXPECT_EQ(m.helperTips.front(), "TIP_01");
    EXPECT_EQ(m.helperTips[9], "TIP_10");
    EXPECT_EQ(m.helperTips.back(), "TIP_20");
}

TEST_F(MessageTest, AMissingIdIsEmptyAndTheOthersStay) {
    GlobalManagerState::defaultDomain = "EN";
    auto d = rt::XmlDocument::parse(R"(<content><text id="UI_0928_22">No line</text>)"
                                    R"(<text id="CONFIRM_WINDOW_03"><![CDATA[Pay <%a%> for <%b%>]]></text></content>)");
    ASSERT_TRUE(d.ok());
    LanguageManager::instance().addLanguage("EN", *d);
    EXPECT_EQ(Message::instance().CONNECT_FAIL, "No line");
    // The placeholders take the arguments in order: 1 for the first, 4 for the second.
    EXPECT_EQ(Message::instance().BUY_BAG, "Pay 1 for 4");
    // The document has no entry for this field's id, which gives an empty text and leaves the
    // other fields intact.
    EXPECT_EQ(Message::instance().DEL_CACHE, "");
}

TEST_F(MessageTest, KeptUntilDestroyedThenBuiltInTheNewLanguage) {
    load("EN", "en.xml");
    Message* first = &Message::instance();
    // A copy, because destory() below ends the object that a reference would point into.
    const std::string en = first->CONNECT_FAIL;
    // Changed after the texts were built, so SUMMON_FOR_FREE still shows 7 and takes the 3 only
    // when built anew.
    Constants::magicSummonActivityNum = 3;
    load("JP", "jp.xml");
    EXPECT_EQ(&Message::instance(), first);
    EXPECT_EQ(Message::instance().CONNECT_FAIL, en);
    EXPECT_NE(Message::instance().SUMMON_FOR_FREE.find('7'), std::string::npos) << "the count when built";
    Message::destory();
    EXPECT_EQ(Message::instance().CONNECT_FAIL, text("UI_0928_22"));
    EXPECT_NE(Message::instance().CONNECT_FAIL, en);
    EXPECT_EQ(Message::instance().SUMMON_FOR_FREE, text("EVENT_1023_16", {"3"}));
}

TEST_F(MessageTest, TextsAskedForBeforeAnyTableAreBuiltAgainOnceOneIsLoaded) {
    EXPECT_EQ(Message::instance().CONNECT_FAIL, "");
    load("EN", "en.xml");
    // Unlike a switch between languages, this needs no destory(): texts built without any table
    // are not kept once one is loaded.
    EXPECT_EQ(Message::instance().CONNECT_FAIL, text("UI_0928_22"));
    EXPECT_FALSE(Message::instance().CONNECT_FAIL.empty());
}
