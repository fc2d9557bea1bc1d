/*
 * Exercises story lookup by id on data parsed from XML, first with small inline documents and then
 * with the shipped story file. The tests go through the single BattleStoryData instance, so what
 * one load leaves behind is still there for the next call, and a test loads its own document
 * before it looks for a story it expects to find. Lookups hand back a story, whose actions hold
 * items, and an item is a map of attribute names to text. The last test follows those attributes
 * on into the language files and the resource library.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "game/data/BattleStoryData.hpp"
#include "rt/data/Xml.hpp"
#include "rt/resources/JsonLibrary.hpp"

using namespace velmora;

namespace {

rt::XmlDocument parse(std::string_view text) {
    auto doc = rt::XmlDocument::parse(text);
    EXPECT_TRUE(doc.ok());
    return *doc;
}

// An absent attribute comes back as a marker text, so a test can tell it from an attribute that is
// present but has another value.
std::string attr(const BattleStoryActionVO::Item& item, const std::string& name) {
    auto it = item->find(name);
    return it == item->end() ? "<missing>" : it->second;
}

// Three story elements, two of which share the id "s1" with different actions, so a lookup that
// took the later one would show up as "hurt". The comments sit at both levels where child nodes
// are walked.
const char* kTwoStories = R"(<?xml version="1.0" encoding="UTF-8"?>
<storyData>
  <!-- a comment between stories -->
  <story id="s1">
    <action type="add">
      <!-- a comment inside an action -->
      <item id="me" x="150" y="720"/>
      <item id="foe" resource="m_010" x="500" y="720" dir="-1" extra="kept as text"/>
    </action>
    <action type="dance"><item targetID="foe"/></action>
    <action type="intro"/>
  </story>
  <story id="s1"><action type="hurt"><item targetID="late"/></action></story>
  <story id="empty"/>
</storyData>)";

// Overlaps with the other document only in "s1", whose action differs. "s2" is new and "empty" is
// gone, so replaced, added and dropped stories can be told apart.
const char* kOtherLanguage = R"(<storyData>
  <story id="s1"><action type="move"><item targetID="foe" toX="10"/></action></story>
  <story id="s2"><action type="jump"><item targetID="foe"/></action></story>
</storyData>)";

TEST(BattleStoryData, ParsesTheFirstStoryOfAnIdWithEveryActionAndAttributeInFileOrder) {
    auto& data = BattleStoryData::instance();
    data.load(parse(kTwoStories));
    auto story = data.getStoryByID("s1");
    ASSERT_TRUE(story);
    EXPECT_EQ(story->id(), "s1");
    const auto actions = story->actions();
    ASSERT_EQ(actions.size(), 3u);  // the later story of the same id is not used; comments are no actions
    EXPECT_EQ(actions[0]->type(), "add");
    EXPECT_EQ(actions[1]->type(), "dance");  // a type outside the ten is kept for the player to judge
    EXPECT_EQ(actions[2]->type(), "intro");
    EXPECT_TRUE(actions[2]->items().empty());
    const auto items = actions[0]->items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(attr(items[0], "id"), "me");
    EXPECT_EQ(attr(items[0], "resource"), "<missing>");
    EXPECT_EQ(attr(items[1], "dir"), "-1");
    EXPECT_EQ(attr(items[1], "extra"), "kept as text");
    // id, resource, x, y, dir and extra: the six attributes written in the file, with nothing
    // added or left out.
    EXPECT_EQ(items[1]->size(), 6u);

    // A story without actions is still found. It differs from an unknown id, for which the lookup
    // result tests as false.
    auto empty = data.getStoryByID("empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->actions().empty());
}

TEST(BattleStoryData, ListsHandedOutAreCopiesAndTheStoryIsParsedOnce) {
    auto& data = BattleStoryData::instance();
    data.load(parse(kTwoStories));
    auto story = data.getStoryByID("s1");
    auto actions = story->actions();
    // Emptying this list and shortening the next must leave the story as it was, because callers
    // own the lists they receive.
    actions.clear();
    auto items = story->actions()[0]->items();
    items.pop_back();
    EXPECT_EQ(story->actions().size(), 3u);
    EXPECT_EQ(story->actions()[0]->items().size(), 2u);
    // The item maps themselves are shared between the copies.
    EXPECT_EQ(story->actions()[0]->items()[0].get(), story->actions()[0]->items()[0].get());
    EXPECT_EQ(data.getStoryByID("s1"), story);
}

TEST(BattleStoryData, MissingStoriesAreSearchedAgainAndNothingIsFoundBeforeALoad) {
    auto& data = BattleStoryData::instance();
    EXPECT_FALSE(data.getStoryByID("s1"));
    data.load(parse(kTwoStories));
    EXPECT_FALSE(data.getStoryByID("s2"));
    // The same id is asked for twice on purpose: a failed lookup must not leave an entry behind
    // that the next one would return as a story.
    EXPECT_FALSE(data.getStoryByID("s2"));
    EXPECT_FALSE(data.getStoryByID("-1"));
    EXPECT_FALSE(data.getStoryByID(""));
}

TEST(BattleStoryData, ALaterLoadReplacesTheStoriesParsedBefore) {
    auto& data = BattleStoryData::instance();
    data.load(parse(kTwoStories));
    // This lookup has "s1" parsed before the second load, so a result kept from the first document
    // would be noticed below.
    ASSERT_EQ(data.getStoryByID("s1")->actions()[0]->type(), "add");
    // A language switch loads the other language's file: the stories come from it from now on.
    data.load(parse(kOtherLanguage));
    auto s1 = data.getStoryByID("s1");
    ASSERT_TRUE(s1);
    ASSERT_EQ(s1->actions().size(), 1u);
    EXPECT_EQ(s1->actions()[0]->type(), "move");
    ASSERT_TRUE(data.getStoryByID("s2"));
    EXPECT_FALSE(data.getStoryByID("empty"));
}

// The shipped story file: every level story parses, its lines exist in both languages and every
// figure and head it names is in the resource library.
TEST(BattleStoryData, TheShippedStoriesNameOnlyTextsAndPicturesThatExist) {
    const std::filesystem::path assets = std::filesystem::path(VELMORA_SOURCE_DIR) / "assets";
    auto read = [&](const char* rel) {
        // Stream-buffer iterators copy the bytes as they are, whereas formatted reading would drop
        // whitespace.
        std::ifstream in(assets / rel, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    auto& data = BattleStoryData::instance();
    data.load(parse(read("xml/BattleStory.xml")));
    const rt::XmlDocument en = parse(read("xml/en.xml")), jp = parse(read("xml/jp.xml"));
    rt::JsonLibrary library(std::vector<std::filesystem::path>{assets});
    const std::set<std::string> types = {"add",    "move",  "turn", "visible", "addHead",
                                         "dialog", "intro", "jump", "attack",  "hurt"};
    int stories = 0;
    for (int level = 1; level <= 10; ++level) {
        for (const std::string suffix : {"", "_r"}) {
            auto story = data.getStoryByID("story_" + std::to_string(level) + suffix);
            if (!story) {
                // Only the "_r" story of a level may be absent. A missing one is skipped without
                // being counted.
                EXPECT_FALSE(suffix.empty()) << "level " << level << " has no opening story";
                continue;
            }
            ++stories;
            EXPECT_FALSE(story->actions().empty());
            for (const auto& action : story->actions()) {
                EXPECT_TRUE(types.count(action->type())) << action->type();
                EXPECT_FALSE(action->items().empty()) << story->id() << " " << action->type();
                for (const auto& item : action->items()) {
                    // A text containing "STORY" anywhere is taken as a language id and must be
                    // found in both documents; other text is literal and is not looked up.
                    if (auto t = item->find("text"); t != item->end() && t->second.find("STORY") != std::string::npos) {
                        for (const auto* doc : {&en, &jp}) {
                            EXPECT_TRUE(rt::xml::descendantWithAttribute(doc->root(), "text", "id", t->second))
                                << t->second;
                        }
                    }
                    if (auto r = item->find("resource"); r != item->end()) {
                        EXPECT_TRUE(library.hasSymbol(r->second) || library.hasPicture(r->second)) << r->second;
                    }
                }
            }
        }
    }
    // Ten levels with one opening story each make ten; "_r" stories can only raise the count.
    EXPECT_GE(stories, 10);
}

}  // namespace
