// From the world map to an open battle end to end: the headless client against the stand-in
// server on a free port. A new player comes from the title through the first pet, the name and the
// welcome window to the tutorial's map, opens the first area, taps its first level, refreshes and
// picks a helper on the mercenary screen, confirms on the friend card, and the battle opens.
#include <gtest/gtest.h>

#include "game/controller/BattleController.hpp"
#include "game/controller/ChatBubble_CP.hpp"
#include "game/controller/MapController.hpp"
#include "game/controller/mercenary/MercenaryMainController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/map/pop/Map_POP.hpp"
#include "org/module/ui/socialMain/component/Friend_Bg_CP.hpp"
#include "rt/display/Stage.hpp"
#include "support/E2EClient.hpp"

using namespace velmora;

namespace {

constexpr const char* kFirstArea = "**.Map_POP.**.area_1";
constexpr const char* kFirstLevel = "**.Map_POP.**.level_1";
constexpr const char* kMercenary = "**.MercenaryMain_POP";
constexpr const char* kRefresh = "**.MercenaryMain_POP.refreshBtn_DB";
constexpr const char* kFriendCard = "**.ShowFriend_CP";
constexpr const char* kConfirm = "**.ShowFriend_CP.confirm_DB";
constexpr const char* kBattle = "**.Battle_POP";

class MapE2E : public ::testing::TestWithParam<const char*> {
protected:
    bool mapTakesInput() {
        auto w = MapController::instance().window();
        return w && w->mouseChildren();
    }
    void compareShot(const std::string& name) { c.compareShot("map_e2e", name); }

    velmora::testing::E2EClient c{std::string("map_") + GetParam()};
};

TEST_P(MapE2E, MapAreaLevelMercenaryThenTheBattleOpens) {
    const std::string lang = GetParam();
    ASSERT_GT(c.port(), 0);
    ASSERT_TRUE(c.start(lang == "jp" ? "ja-JP" : "en-US"));
    auto& d = c.driver();

    // Title, first pet, name, welcome: a new player's first screen is the tutorial's map.
    c.newPlayerThroughWelcome("Rin");
    ASSERT_FALSE(HasFatalFailure());
    // The tutorial's first line waits on the map: it is put away without the lesson going on, so
    // the map can be walked by hand.
    ASSERT_TRUE(d.runUntil([] { return ChatBubble_CP::exists() && ChatBubble_CP::instance().listening(); }, 10000));
    PlayerData::instance().helpON = false;
    ChatBubble_CP::instance().removeBubble();
    d.stepFrames(12);
    PlayerData::instance().helpON = true;

    // The map: the tutorial land with its first area open.
    ASSERT_TRUE(c.waitShown(kFirstArea, 10000));
    ASSERT_TRUE(PlayerData::instance().helpON);
    d.stepFrames(36);  // the enter motion and the land's fade-in are over
    auto& map = MapController::instance();
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Map_POP);
    EXPECT_EQ(map.currStageID, 1);
    EXPECT_EQ(map.getCurMap(), 0);
    EXPECT_TRUE(mapTakesInput());
    compareShot("map_land_" + lang);

    // The first area: the view zooms in and the level rows slide in.
    c.tap(kFirstArea);
    EXPECT_FALSE(mapTakesInput()) << "no taps while the view zooms";
    ASSERT_TRUE(d.runUntil([&] { return map.getCurMap() == 1 && mapTakesInput(); }, 5000));
    d.stepFrames(12);
    EXPECT_EQ(map.currAreaID, 1);
    ASSERT_FALSE(map.mapItems().empty());
    EXPECT_TRUE(rt::automation::Driver::shown(*d.find(kFirstLevel)));
    compareShot("map_area_" + lang);

    // The first level: the mercenary choice with the players the server offers.
    c.tap(kFirstLevel);
    ASSERT_TRUE(c.waitShown(kMercenary, 10000)) << c.serverLog();
    EXPECT_EQ(map.currMapID, 1);
    auto& merc = MercenaryMainController::instance();
    ASSERT_TRUE(d.runUntil([&] { return merc.cells().size() > 1; }, 10000)) << c.serverLog();
    EXPECT_EQ(c.served("getAllMercenary"), 1);

    // Refresh: the list is asked for again and the button rests 3 s after it is shown.
    c.tap(kRefresh);
    EXPECT_FALSE(merc.refreshEnabled());
    ASSERT_TRUE(d.runUntil([&] { return c.served("getAllMercenary") == 2; }, 10000)) << c.serverLog();
    ASSERT_TRUE(d.runUntil([&] { return merc.cells().size() > 1; }, 5000));
    d.advance(2000);
    EXPECT_FALSE(merc.refreshEnabled());
    d.advance(1200);
    EXPECT_TRUE(merc.refreshEnabled());
    d.stepFrames(12);
    compareShot("mercenary_" + lang);

    // The first helper's card (cards carry no names of their own): the friend card with OK, Info and Back.
    auto cards = d.findAll("Friend_Bg_CP");
    ASSERT_FALSE(cards.empty());
    auto* card = dynamic_cast<Friend_Bg_CP*>(cards.front());
    ASSERT_TRUE(card && card->friendVO() && card->friendVO()->pet);
    const std::string helper = card->friendVO()->UID;
    const rt::Rect b = card->getBounds(&c.app().stage());
    ASSERT_TRUE(d.tapAt(b.x + b.width / 2, b.y + b.height / 2).ok());
    ASSERT_TRUE(c.waitShown(kFriendCard, 3000));
    d.stepFrames(6);
    compareShot("mercenary_card_" + lang);

    // OK: the energy is recovered, the battle asked for and opened.
    c.tap(kConfirm);
    ASSERT_TRUE(d.runUntil([&] { return d.find(kBattle) != nullptr; }, 15000)) << c.serverLog();
    EXPECT_EQ(c.served("recoverStamina"), 1);
    EXPECT_EQ(c.served("battleStart"), 1);
    ASSERT_TRUE(PlayerData::instance().mercenary);
    EXPECT_EQ(PlayerData::instance().mercenary->UID, helper);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Battle_POP);
    ASSERT_TRUE(BattleController::instance().battleData);
    EXPECT_EQ(BattleController::instance().battleData->levelID, 1);
    EXPECT_FALSE(BattleController::instance().battleData->bouts.empty());
    ASSERT_TRUE(c.waitShown(kBattle, 5000));
    c.shot("map_e2e", "battle_open_" + lang);  // the battle screen's own look is checked by its own tests
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MapE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
