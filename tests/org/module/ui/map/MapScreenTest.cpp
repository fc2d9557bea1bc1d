// The world map screen on the shipped layout: markers and their states, the zoom into an area,
// the level rows with their slide-in, countdown and bonus texts, the pointing arrows, backing out,
// and the redraw after a won level.
#include <gtest/gtest.h>

#include "game/controller/MapController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/util/ServerTime.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/DialogTestStage.hpp"
#include "org/module/ui/map/compoent/AreaItem.hpp"
#include "org/module/ui/map/compoent/MapItem_CP.hpp"
#include "org/module/ui/map/pop/Map_POP.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/store/MemoryDeviceStore.hpp"

using namespace velmora;

namespace {

constexpr std::int64_t kNow = 1'800'000'000;  // server clock, seconds

MapVO level(int id, int area, int state, std::string story = "-1") {
    MapVO m;
    m.id = id;
    m.areaID = area;
    m.displayState = state;
    m.name = "Trail " + std::to_string(id);
    m.boutNum = 3;
    m.staminaCost = 2;
    m.storyID = std::move(story);
    m.nextMapID = -1;
    return m;
}

// An event level whose window ends `left` seconds from kNow.
MapVO event(int id, int area, std::int64_t left) {
    MapVO m = level(id, area, 1);
    m.instance = true;
    m.startTime = static_cast<double>(kNow - 100);
    m.continueTime = static_cast<double>(left + 100);
    m.endTime = -1;
    m.intervalTime = -1;
    return m;
}

AreaVO area(int id, int stage, int state, int x, int y, bool dir, std::vector<MapVO> maps) {
    AreaVO a;
    a.id = id;
    a.stageID = stage;
    a.displayState = state;
    a.name = "Area " + std::to_string(id);
    a.x = x;
    a.y = y;
    a.direction = dir;
    a.stageX = -600;
    a.stageY = -500;
    a.levelicon = "h_001";
    for (auto& m : maps) a.mapDic[m.id] = m;
    return a;
}

StageVO land(int id, int next, int state, std::vector<AreaVO> areas) {
    StageVO s;
    s.id = id;
    s.name = "Land " + std::to_string(id);
    s.resname = "land_1";
    s.nextStageID = next;
    s.displayState = state;
    for (auto& a : areas) s.areaDic[a.id] = a;
    return s;
}

class MapScreen : public ::testing::Test {
protected:
    void SetUp() override {
        rt::DeviceStore::setCurrent(m_store);
        ServerTime::instance().setCurrentServerTime(static_cast<double>(kNow) * 1000.0);
        auto& pd = PlayerData::instance();
        PlayerData::UID = "p1";
        pd.helpON = false;
        pd.stageDic.clear();
        pd.stageDic[1] = land(1, 2, 2, {area(1, 1, 2, 100, 100, false, {level(1, 1, 2)})});
        // Land 2: area 10 with four rows on the right, a locked area 11, area 12 whose only level
        // is an event that has ended (not drawn), area 13 of event rows, area 14 cleared.
        pd.stageDic[2] = land(2, 3, 1,
                              {area(10, 2, 1, 60, 80, true,
                                    {level(100, 10, 2, "story_100"), level(101, 10, 2), level(102, 10, 1),
                                     level(103, 10, 1)}),
                               area(11, 2, 0, 200, 80, false, {level(110, 11, 0)}),
                               area(12, 2, 1, 300, 80, false, {event(120, 12, -5)}),
                               area(13, 2, 1, 60, 300, false,
                                    {event(130, 13, 86400 + 1800), event(131, 13, 2 * 3600 + 600),
                                     event(132, 13, 2 * 3600), event(133, 13, 59)}),
                               area(14, 2, 2, 300, 300, false, {level(140, 14, 2)})});
        // Level 101 has a double-drop window with 45.5 minutes left.
        MapVO& bonus = pd.stageDic[2].areaDic[10].mapDic[101];
        bonus.droprate = 2;
        bonus.dropStartTime = static_cast<double>(kNow - 600);
        bonus.dropEndTime = static_cast<double>(kNow + 45 * 60 + 30);
        pd.stageDic[2].areaDic[10].mapDic[102].droprate = 3;  // a rate without a running window
        pd.stageDic[3] = land(3, -1, 0, {area(30, 3, 0, 100, 100, false, {level(300, 30, 0)})});
        pd.stageDic[99] = land(99, -1, 0, {area(990, 99, 0, 100, 100, false, {event(9900, 990, 86400)})});
        pd.registeredStageMap();
        auto& map = MapController::instance();
        map.reset();
        map.currStageIndex = 2;
    }
    void TearDown() override {
        if (m_window && m_window->parent()) m_window->parent()->removeChild(m_window.get());
        MapController::instance().reset();
    }

    std::shared_ptr<Map_POP> open() {
        if (!m_window) {
            m_window = std::make_shared<Map_POP>();
            auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                rt::Library::current()->createSymbol("Map_POP_view"));
            EXPECT_TRUE(clip);
            m_window->bindView(clip);
        }
        GlobalManager::instance().popLayer1->addChild(m_window);  // arrival runs the set-up
        ui.frames(16);                                              // the land fades in
        return m_window;
    }
    void leave() { m_window->parent()->removeChild(m_window.get()); }

    AreaItem* marker(int areaID) {
        for (const auto& m : MapController::instance().areaItems())
            if (m->areaID() == areaID) return m.get();
        return nullptr;
    }
    MapItem_CP* row(int mapID) {
        for (const auto& r : MapController::instance().mapItems())
            if (r->mapID() == mapID) return r.get();
        return nullptr;
    }
    bool covered() { return GlobalManager::instance().coverParent() != nullptr; }

    velmora::testing::DialogStage ui;
    std::shared_ptr<rt::MemoryDeviceStore> m_store = std::make_shared<rt::MemoryDeviceStore>();
    std::shared_ptr<Map_POP> m_window;
};

TEST_F(MapScreen, MarkersShowTheirStatesAndOnlyOpenOnesOpen) {
    auto w = open();
    auto& map = MapController::instance();
    EXPECT_EQ(map.currStageID, 2);
    ASSERT_TRUE(w->titleField());
    EXPECT_EQ(w->titleField()->text(), "Land 2");
    EXPECT_EQ(marker(12), nullptr) << "an area whose levels have all ended is not drawn";
    ASSERT_TRUE(marker(10) && marker(11) && marker(14));
    EXPECT_EQ(marker(11)->state(), 0);
    EXPECT_FALSE(marker(11)->outline()->visible()) << "a locked marker shows no name";
    EXPECT_TRUE(marker(10)->outline()->visible());
    EXPECT_FALSE(marker(10)->clearIcon()->visible());
    EXPECT_TRUE(marker(14)->clearIcon()->visible());
    EXPECT_TRUE(marker(10)->monster()) << "an open marker carries its monster";
    EXPECT_FALSE(marker(11)->monster());

    // The area arrow stands above the last open marker (area 13), the paging shows only "next".
    EXPECT_EQ(map.arrowAreaIndex, 2);
    EXPECT_TRUE(map.areaArrow()->visible());
    EXPECT_LT(map.areaArrow()->y(), marker(13)->y());
    EXPECT_TRUE(map.prevButton() && !map.prevButton()->visible()) << "land 1 can never be paged back to";
    EXPECT_FALSE(map.nextButton()->visible()) << "land 3 is locked";

    // A tap on the locked marker does nothing.
    ui.tap(*marker(11));
    ui.frames(40);
    EXPECT_EQ(map.getCurMap(), 0);
    EXPECT_FALSE(map.levelLayer()->visible());
    EXPECT_NE(map.currAreaID, 11);
}

TEST_F(MapScreen, OpeningAnAreaZoomsToItsRectangleAndSlidesTheRowsIn) {
    open();
    auto& map = MapController::instance();
    ui.tap(*marker(10));
    EXPECT_TRUE(covered()) << "the zoom runs under the input cover";
    EXPECT_FALSE(m_window->mouseChildren());
    EXPECT_EQ(map.currAreaID, 10);
    EXPECT_EQ(m_window->titleField()->text(), "Area 10");
    EXPECT_EQ(map.enterBattle(103, false), MapController::EnterResult::Ignored)
        << "no level tap while the view zooms in";
    ASSERT_EQ(map.mapItems().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(map.mapItems()[i]->y(), 80.0 * i) << i;
        EXPECT_EQ(map.mapItems()[i]->index, i);
    }
    // The last row starts at 1.3 s and takes 0.25 s.
    ui.frames(30);  // 1.26 s
    EXPECT_DOUBLE_EQ(map.mapItems()[3]->x(), 315 + 320);
    EXPECT_FALSE(covered()) << "the zoom is over after 1 s";
    const rt::Rect r = map.viewRect();
    EXPECT_DOUBLE_EQ(r.x, 300);
    EXPECT_DOUBLE_EQ(r.y, 250);
    EXPECT_DOUBLE_EQ(r.width, 285);
    EXPECT_DOUBLE_EQ(r.height, 300);
    EXPECT_DOUBLE_EQ(map.landPicture()->scaleX(), 2);
    EXPECT_DOUBLE_EQ(map.landPicture()->scaleY(), 2);
    ui.frames(3);  // 1.386 s
    EXPECT_GT(map.mapItems()[3]->x(), 315);
    EXPECT_LT(map.mapItems()[3]->x(), 315 + 320);
    EXPECT_FALSE(m_window->mouseChildren()) << "no taps until the level arrow is placed";
    ui.frames(5);  // 1.596 s
    for (const auto& r2 : map.mapItems()) EXPECT_DOUBLE_EQ(r2->x(), 315);
    EXPECT_TRUE(m_window->mouseChildren());
    EXPECT_TRUE(m_window->backButton()->visible());
    EXPECT_EQ(map.getCurMap(), 1);

    // The level arrow points from the middle of the view at the last open row (103).
    EXPECT_EQ(map.arrowMapIndex, 3);
    ui.frames(6);
    ASSERT_TRUE(map.levelArrow()->visible());
    const rt::Rect a = map.levelArrow()->getBounds(map.levelLayer().get());
    EXPECT_LE(a.right(), 315.0);
    EXPECT_NEAR(a.y + a.height / 2, 240 + row(103)->height() / 2, 1.0);
    EXPECT_DOUBLE_EQ(map.levelArrow()->rotation(), -90);

    // Marks: the cleared level with a story shows the story button; one without shows only its
    // cleared mark; an open level neither.
    EXPECT_TRUE(row(100)->Txt_story_DB->visible());
    EXPECT_TRUE(row(100)->Txt_state_DB->visible());
    EXPECT_FALSE(row(101)->Txt_story_DB->visible());
    EXPECT_TRUE(row(101)->Txt_state_DB->visible());
    EXPECT_FALSE(row(102)->Txt_state_DB->visible());
    EXPECT_EQ(row(101)->Txt_activityTime_EB->text(), "2x drops:45min") << "whole minutes, rounded down";
    EXPECT_EQ(row(102)->Txt_activityTime_EB->text(), "");
    EXPECT_EQ(row(102)->Txt_bout_EB->text(), "Battles:3");
    EXPECT_EQ(row(102)->Txt_stamina_EB->text(), "Energy:2");
}

TEST_F(MapScreen, EventRowsCountDownInWholeDaysAndHoursRoundedUp) {
    open();
    auto& map = MapController::instance();
    ui.tap(*marker(13));
    ui.frames(48);
    struct Case {
        int id;
        const char* text;
    } cases[] = {
        {130, "Ends in:1d 30min"},  // a day and 30 minutes
        {131, "Ends in:3h"},        // 2 h 10 min: the hour begun counts
        {132, "Ends in:2h"},        // exactly 2 h
        {133, "Ends in:1min"},      // 59 s
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(row(c.id)) << c.id;
        EXPECT_EQ(row(c.id)->Txt_activityTime_EB->text(), c.text) << c.id;
    }
    // The last window closes while the list shows: its row says so and ignores taps.
    ServerTime::instance().setCurrentServerTime(static_cast<double>(kNow + 60) * 1000.0);
    map.updateActivityMapTime();
    EXPECT_EQ(row(133)->Txt_activityTime_EB->text(), "Event over");
    EXPECT_TRUE(row(133)->closed());
    const int before = map.currMapID;
    map.tapRow(*row(133), false);
    EXPECT_EQ(map.currMapID, before);
    EXPECT_NE(PopUpManager::instance().currPop, PopUpType::MercenaryMain_POP);
}

TEST_F(MapScreen, BackingOutLeavesTheScreenTakingInput) {
    open();
    auto& map = MapController::instance();
    // On the land view there is nothing to zoom out of: the cover goes at once.
    map.backStage();
    EXPECT_FALSE(covered());
    EXPECT_TRUE(m_window->mouseChildren());

    // An area whose event windows closed after the land was drawn opens an empty list: the
    // screen takes input at once, and backing out of it zooms out under the cover.
    ServerTime::instance().setCurrentServerTime(static_cast<double>(kNow + 86400 * 2) * 1000.0);
    ui.tap(*marker(13));
    EXPECT_TRUE(map.mapItems().empty());
    EXPECT_TRUE(m_window->mouseChildren());
    EXPECT_TRUE(m_window->backButton()->visible());
    ui.frames(30);
    map.backStage();
    ui.frames(40);
    EXPECT_FALSE(covered());
    EXPECT_TRUE(m_window->mouseChildren());
    EXPECT_EQ(map.getCurMap(), 0);
    EXPECT_FALSE(map.levelLayer()->visible());
    EXPECT_DOUBLE_EQ(map.viewRect().width, 570);
    EXPECT_FALSE(m_window->backButton()->visible());
}

TEST_F(MapScreen, TheSkyLandShowsNoPointingArrows) {
    open();
    auto& map = MapController::instance();
    map.showSkyStage();
    ui.frames(30);
    EXPECT_EQ(map.currStageID, 99);
    EXPECT_EQ(map.currLandID, 2);
    EXPECT_EQ(map.skyButton()->currentFrame(), 1);
    ASSERT_TRUE(marker(990));
    EXPECT_EQ(marker(990)->state(), 1) << "every sky area is open";
    EXPECT_FALSE(map.areaArrow()->visible());
    ui.tap(*marker(990));
    ui.frames(48);
    ASSERT_EQ(map.mapItems().size(), 1u);
    EXPECT_FALSE(map.levelArrow()->visible());
    map.backStage();
    ui.frames(40);
    map.showSkyStage();
    ui.frames(30);
    EXPECT_EQ(map.currStageID, 2) << "the sky button leads back to the land it came from";
    EXPECT_EQ(map.skyButton()->currentFrame(), 3);
}

TEST_F(MapScreen, AWonLevelRedrawsTheListAndZoomsOutWhenAnAreaOpened) {
    auto& pd = PlayerData::instance();
    pd.getMapVOById(103)->nextMapID = -1;
    pd.getAreaVOById(10)->nextAreaID = 11;
    open();
    auto& map = MapController::instance();
    ui.tap(*marker(10));
    ui.frames(48);
    leave();  // to the battle

    map.passMap(102);  // another level still open: the list stays
    EXPECT_EQ(map.passType, MapController::PASS_LEVEL);
    open();
    EXPECT_EQ(map.getCurMap(), 1);
    EXPECT_TRUE(row(102)->Txt_state_DB->visible());
    EXPECT_DOUBLE_EQ(row(103)->x(), 315) << "rows of a redraw stand in place at once";
    row(102)->setState(1);  // a row never lowers its level
    EXPECT_EQ(PlayerData::instance().getMapVOById(102)->displayState, 2);
    EXPECT_TRUE(row(102)->Txt_state_DB->visible());
    leave();

    map.passMap(103);  // the last one: area 11 opens and the map zooms out
    EXPECT_EQ(map.passType, MapController::PASS_AREA);
    open();
    ui.frames(40);
    EXPECT_EQ(map.passType, -1);
    EXPECT_EQ(map.getCurMap(), 0);
    EXPECT_EQ(marker(11)->state(), 1);
    EXPECT_EQ(marker(10)->state(), 2);
    EXPECT_TRUE(marker(10)->clearIcon()->visible());
}

TEST_F(MapScreen, TheTutorialShowsLandOneWithoutStoryButtons) {
    auto& pd = PlayerData::instance();
    pd.helpON = true;
    pd._stepNO = 2;  // a lesson step whose map opening speaks no line over the map
    pd.getMapVOById(1)->storyID = "story_1";
    pd.getAreaVOById(1)->displayState = 1;
    open();
    auto& map = MapController::instance();
    EXPECT_EQ(map.currStageID, 1);
    EXPECT_FALSE(map.areaArrow()->visible()) << "the tutorial points the way itself";
    ui.tap(*marker(1));
    ui.frames(48);
    ASSERT_TRUE(row(1));
    EXPECT_TRUE(row(1)->Txt_state_DB->visible());
    EXPECT_FALSE(row(1)->Txt_story_DB->visible());
}

}  // namespace
