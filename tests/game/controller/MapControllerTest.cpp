// The world map model: unlocking, paging, the land shown, marker states, event windows and the
// reading of a battle reply.
#include <gtest/gtest.h>

#include "game/controller/BattleController.hpp"
#include "game/controller/MapController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/DialogTestStage.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/store/MemoryDeviceStore.hpp"

using namespace velmora;

namespace {

// States run 0 locked, 1 open, 2 cleared. next is the id of the level opened after this one and
// may lie in another area, as 101 leads to 110; -1 ends the chain. For an event level the caller
// still has to set the time window.
MapVO level(int id, int area, int next, int state, bool event = false) {
    MapVO m;
    m.id = id;
    m.areaID = area;
    m.nextMapID = next;
    m.displayState = state;
    m.instance = event;
    m.name = "L" + std::to_string(id);
    return m;
}

AreaVO area(int id, int stage, int next, int state, std::vector<MapVO> maps) {
    AreaVO a;
    a.id = id;
    a.stageID = stage;
    a.nextAreaID = next;
    a.displayState = state;
    // Keyed by id, so a second level with the same id would silently replace the first.
    for (auto& m : maps) a.mapDic[m.id] = m;
    return a;
}

// Levels are copied into areas and areas into the land, so the inner parts must be complete before
// the outer one is built.
StageVO land(int id, int next, int state, std::vector<AreaVO> areas) {
    StageVO s;
    s.id = id;
    s.nextStageID = next;
    s.displayState = state;
    for (auto& a : areas) s.areaDic[a.id] = a;
    return s;
}

// Land 1 (tutorial), land 2 with areas 10 (levels 100, 101) and 11 (level 110), land 3 locked
// with area 20, land 4 locked and last, and the sky land 99 with one event level.
class MapModel : public ::testing::Test {
protected:
    // Rebuilds the whole model for each test, because PlayerData and MapController are singletons
    // that keep what the last test did.
    void SetUp() override {
        // The memory store belongs to this fixture object, so each test starts without saved
        // states.
        rt::DeviceStore::setCurrent(m_store);
        auto& pd = PlayerData::instance();
        // The prefix of the storage key that stored() looks up.
        PlayerData::UID = "p1";
        pd.stageDic.clear();
        pd.stageDic[1] = land(1, 2, 2, {area(1, 1, -1, 2, {level(1, 1, -1, 2)})});
        pd.stageDic[2] = land(2, 3, 1,
                              {area(10, 2, 11, 1, {level(100, 10, 101, 1), level(101, 10, 110, 0)}),
                               area(11, 2, 20, 0, {level(110, 11, 200, 0)})});
        pd.stageDic[3] = land(3, 4, 0, {area(20, 3, -1, 0, {level(200, 20, -1, 0)})});
        pd.stageDic[4] = land(4, -1, 0, {area(30, 4, -1, 0, {level(300, 30, -1, 0)})});
        // Runs from 0 for 1e12 seconds, with -1 for no end and no repeat, so the event is open at
        // the times asked about until a test narrows its window.
        MapVO ev = level(9900, 990, -1, 0, true);
        ev.startTime = 0;
        ev.continueTime = 1e12;
        ev.endTime = -1;
        ev.intervalTime = -1;
        pd.stageDic[99] = land(99, -1, 0, {area(990, 99, -1, 0, {ev})});
        // Has to follow the filling of stageDic, so that the levels and areas just added can be
        // looked up by id.
        pd.registeredStageMap();
        MapController::instance().reset();
    }
    // These three expect a known id: the first two dereference the lookup unchecked, and
    // landState() throws for a missing land.
    int mapState(int id) { return PlayerData::instance().getMapVOById(id)->displayState; }
    int areaState(int id) { return PlayerData::instance().getAreaVOById(id)->displayState; }
    int landState(int id) { return PlayerData::instance().stageDic.at(id).displayState; }
    bool stored() { return m_store->get("p1_displayType").has_value(); }

    std::shared_ptr<rt::MemoryDeviceStore> m_store = std::make_shared<rt::MemoryDeviceStore>();
};

// One run through land 2 in which each step needs the states left by the one before. passType
// tells how far the latest call reached: level, area or land.
TEST_F(MapModel, PassMapOpensWhatFollowsAndReportsHowFar) {
    auto& map = MapController::instance();
    map.currStageIndex = 2;

    // An area with an uncleared level left: only the level and its next level change.
    map.passMap(100);
    EXPECT_EQ(map.passType, MapController::PASS_LEVEL);
    EXPECT_EQ(mapState(100), 2);
    EXPECT_EQ(mapState(101), 1);
    EXPECT_EQ(areaState(10), 1);
    EXPECT_EQ(areaState(11), 0);
    EXPECT_TRUE(map.isPassMap);
    EXPECT_TRUE(stored());

    // The last level of the area: the next area opens.
    map.passMap(101);
    EXPECT_EQ(map.passType, MapController::PASS_AREA);
    EXPECT_EQ(areaState(10), 2);
    EXPECT_EQ(areaState(11), 1);
    // 110 is the next level of 101, so it opens together with area 11, to which it belongs.
    EXPECT_EQ(mapState(110), 1);
    EXPECT_EQ(landState(2), 1);

    // The last level of the land: the next land opens and becomes the land to show.
    map.passMap(110);
    EXPECT_EQ(map.passType, MapController::PASS_LAND);
    EXPECT_EQ(landState(2), 2);
    EXPECT_EQ(landState(3), 1);
    EXPECT_EQ(map.currStageIndex, 3);
    EXPECT_EQ(mapState(200), 1);
    EXPECT_EQ(landState(4), 0) << "only the next land opens";
    // The land to show has moved on, but the current level stays the one just passed and not the
    // newly opened 200.
    EXPECT_EQ(map.currMapID, 110);
}

TEST_F(MapModel, PassMapOfClearedEventOrUnknownLevelChangesNoState) {
    auto& map = MapController::instance();
    struct Case {
        int id;
        bool passed;
    };
    // Level 1 is already cleared and 9900 is an event level: both count as a win but change and
    // save nothing. The unknown id leaves passType at the -1 it has after reset().
    for (Case c : {Case{1, true}, Case{9900, true}, Case{424242, false}}) {
        SCOPED_TRACE(c.id);
        // A new store for each case, so a write in one cannot make stored() true in the next.
        m_store = std::make_shared<rt::MemoryDeviceStore>();
        rt::DeviceStore::setCurrent(m_store);
        map.reset();
        map.passMap(c.id);
        EXPECT_EQ(map.isPassMap, c.passed) << "the map still redraws after a win";
        EXPECT_FALSE(stored());
        EXPECT_EQ(mapState(9900), 0);
        EXPECT_EQ(mapState(1), 2);
        EXPECT_EQ(map.passType, c.passed ? MapController::PASS_LEVEL : -1);
    }
}

TEST_F(MapModel, PassMapNeverLowersAnAreaOrLand) {
    // Cleared states from the server while a level of them is still open (a new level added).
    auto& pd = PlayerData::instance();
    // Set to cleared by hand while 101 is still locked. Passing 100 leaves the area unfinished, so
    // a state worked out anew from its levels would be lower than 2.
    pd.getAreaVOById(10)->displayState = 2;
    pd.stageDic[2].displayState = 2;
    MapController::instance().passMap(100);  // level 101 stays below 2
    EXPECT_EQ(areaState(10), 2);
    EXPECT_EQ(landState(2), 2);
    EXPECT_EQ(mapState(101), 1);
}

TEST_F(MapModel, PagingButtonsAndSteps) {
    auto& map = MapController::instance();
    struct Case {
        int index;
        int land3;
        bool prev, next;
    };
    // Land 2 never pages back to the tutorial land; land 3 pages back to 2; a locked land
    // beyond shows no next button.
    for (Case c : {Case{2, 0, false, false}, Case{2, 1, false, true}, Case{3, 1, true, false}, Case{4, 2, true, false}}) {
        SCOPED_TRACE(c.index);
        // Land 3 is the neighbour that decides the next button on land 2: state 0 hides it, 1
        // shows it. Land 4 has no land after it and so no next button.
        PlayerData::instance().stageDic[3].displayState = c.land3;
        map.currStageIndex = c.index;
        auto p = map.checkStageState();
        EXPECT_EQ(p.prev, c.prev);
        EXPECT_EQ(p.next, c.next);
    }
    PlayerData::instance().stageDic[3].displayState = 1;
    map.currStageIndex = 2;
    // pagePrev() keeps to the same rule as the button and does nothing here.
    map.pagePrev();
    EXPECT_EQ(map.currStageIndex, 2);
    map.pageNext();
    EXPECT_EQ(map.currStageIndex, 3);
    EXPECT_EQ(map.currStageID, 3);
    map.pagePrev();
    EXPECT_EQ(map.currStageIndex, 2);
}

TEST_F(MapModel, LandShownFollowsTutorialLocksAndTheSky) {
    auto& map = MapController::instance();
    auto& pd = PlayerData::instance();
    struct Case {
        bool tutorial;
        int index;
        int shown;
    };
    // In the tutorial an ordinary index becomes land 1. Outside it the locked land 3 falls back to
    // land 1, although land 2 is open. The sky land is exempt from both rules and is shown even
    // with state 0.
    for (Case c : {Case{true, 2, 1}, Case{true, 99, 99}, Case{false, 3, 1}, Case{false, 2, 2}, Case{false, 99, 99}}) {
        SCOPED_TRACE(std::to_string(c.tutorial) + " " + std::to_string(c.index));
        pd.helpON = c.tutorial;
        map.currStageIndex = c.index;
        EXPECT_EQ(map.updateCurrStage(), c.shown) << "the tutorial and the locked sky land are drawn";
        // The corrected index is written back, so later paging starts from the land that is drawn.
        EXPECT_EQ(map.currStageIndex, c.shown);
    }
    // helpON lives in the PlayerData singleton and SetUp() does not set it, so it is cleared for
    // what follows.
    pd.helpON = false;

    // The sky button from land 2 and back.
    map.currStageIndex = 2;
    map.updateCurrStage();
    // currLandID keeps the ordinary land while the sky is shown, and the second toggle returns to
    // it.
    map.toggleSky();
    EXPECT_EQ(map.currStageID, 99);
    EXPECT_EQ(map.currLandID, 2);
    map.toggleSky();
    EXPECT_EQ(map.currStageID, 2);
}

TEST_F(MapModel, ReturnLandIsLowestOpenElseHighestCleared) {
    std::map<int, StageVO> s;
    EXPECT_EQ(MapController::returnLandOf(s), 1);
    s[1] = land(1, 2, 2, {});
    s[2] = land(2, 3, 2, {});
    s[99] = land(99, -1, 1, {});
    // Lands 1 and 2 are cleared and only the sky land is open. 99 does not count as an open land,
    // so the highest cleared one is the answer.
    EXPECT_EQ(MapController::returnLandOf(s), 2);
    s[3] = land(3, 4, 1, {});
    s[4] = land(4, -1, 1, {});
    EXPECT_EQ(MapController::returnLandOf(s), 3);
}

TEST_F(MapModel, MarkerAndRowStatesAreRaisedForAreaOneAndTheSky) {
    auto& map = MapController::instance();
    auto& pd = PlayerData::instance();
    // Locked by hand, to show that listing raises the tutorial area and level to open.
    pd.stageDic[1].areaDic[1].displayState = 0;
    pd.stageDic[1].areaDic[1].mapDic[1].displayState = 0;
    pd.registeredStageMap();

    // The second argument is the current time. The first is a land id for listAreas() but an area
    // id for listLevels(), so the two 1s mean different things.
    auto areas = map.listAreas(1, 100);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->displayState, 1);
    auto rows = map.listLevels(1, 100);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->displayState, 1);

    // The sky land's area and level show open; a cleared one keeps its state.
    auto sky = map.listAreas(99, 100);
    ASSERT_EQ(sky.size(), 1u);
    EXPECT_EQ(sky[0]->displayState, 1);
    EXPECT_EQ(map.listLevels(990, 100).at(0)->displayState, 1);
    pd.getAreaVOById(10)->displayState = 2;
    for (AreaVO* a : map.listAreas(2, 100))
        if (a->id == 10) {
            EXPECT_EQ(a->displayState, 2);
        }

    // Other locked areas keep their state; an event area out of its window is not listed.
    EXPECT_EQ(areaState(11), 0);
    // The window now runs from 500 to 510, so at time 100 the event has not begun. Area 990 holds
    // no other level and disappears along with it.
    pd.getMapVOById(9900)->startTime = 500;
    pd.getMapVOById(9900)->continueTime = 10;
    EXPECT_TRUE(map.listAreas(99, 100).empty());
    EXPECT_TRUE(map.listLevels(990, 100).empty());
}

// getEndTime() answers for the latest window that has begun, even when it is over: 3 h after the
// start it still gives S + 2 h. Before the first start it gives the end of the first window.
TEST(EventWindow, WindowsRepeatAndEnd) {
    constexpr double H = 3600;
    constexpr double S = 1000000;
    struct Case {
        double duration, interval, end;
        double at;
        bool runs;
        double windowEnd;
    };
    // A window includes its start but not its end. With a 24 h interval the third begins at 48 h,
    // so 49 h runs and reports 50 h, while 50 h itself is out. An end at 25 h cuts short the
    // second window, which would last to 26 h.
    const Case cases[] = {
        {2 * H, 24 * H, -1, S + 1 * H, true, S + 2 * H},
        {2 * H, 24 * H, -1, S + 3 * H, false, S + 2 * H},
        {2 * H, 24 * H, -1, S + 24 * H, true, S + 26 * H},
        {2 * H, 24 * H, -1, S + 49 * H, true, S + 50 * H},
        {2 * H, 24 * H, -1, S + 50 * H, false, S + 50 * H},
        {2 * H, 24 * H, S + 25 * H, S + 25 * H, false, S + 25 * H},
        {2 * H, -1, -1, S + 48 * H, false, S + 2 * H},
        {2 * H, 0, -1, S + 1 * H, true, S + 2 * H},  // an interval of 0 never repeats
        {2 * H, 0, -1, S + 30 * H, false, S + 2 * H},
        {2 * H, 24 * H, -1, S - 1, false, S + 2 * H},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at - S);
        MapVO m = level(5, 1, -1, 1, true);
        m.startTime = S;
        m.continueTime = c.duration;
        m.intervalTime = c.interval;
        m.endTime = c.end;
        EXPECT_EQ(m.starting(static_cast<std::int64_t>(c.at)), c.runs);
        EXPECT_DOUBLE_EQ(m.getEndTime(static_cast<std::int64_t>(c.at)), c.windowEnd);
    }
    MapVO plain = level(6, 1, -1, 1, false);
    plain.startTime = S;
    // An ordinary level ignores the window, so it is open at 0 although startTime lies later.
    EXPECT_TRUE(plain.starting(0));
}

TEST(DropBonus, OnlyAboveOneInsideItsWindow) {
    MapVO m;
    m.dropStartTime = 100;
    m.dropEndTime = 200;
    // The window takes in 100 and leaves out 200. A rate of 1 is no bonus, even at 150 in the
    // middle of the window.
    for (auto [rate, at, on] : {std::tuple{2, 100, true}, std::tuple{2, 199, true}, std::tuple{2, 200, false},
                                std::tuple{2, 99, false}, std::tuple{1, 150, false}}) {
        m.droprate = rate;
        EXPECT_EQ(m.dropStarting(at), on) << rate << " at " << at;
    }
}

// Twelve elements in the order of the reply: hp is the fourth, the resource name the ninth, drop
// kind and value the last two. Kind 1 makes the value coins, kind 3 a pet id, and kind 2 sets
// neither.
WireValue monsterRow(int kind, int dropKind, int dropValue) {
    return WireValue::array({std::to_string(kind), "Slime", 1, 100, 20, 5, 3, "egg", "m_" + std::to_string(kind), 7,
                             dropKind, dropValue});
}

// Bouts lie flat after the count as pairs of id and rows, so the six closing elements begin at 1 +
// 2 x bouts: index 3 for one bout, 5 for two. The count is needed to find the key.
WireValue reply(std::vector<std::pair<int, WireValue>> bouts) {
    WireValue r = WireValue::array({static_cast<int>(bouts.size())});
    for (auto& [id, rows] : bouts) {
        r.push(id);
        r.push(rows);
    }
    r.push("key-1");
    r.push(55);
    r.push(WireValue::array({7}));
    r.push(0);
    r.push(12);
    r.push(WireValue::number(123456.0));
    return r;
}

TEST(BattleReply, ReadsBoutsMonstersAndDrops) {
    auto battle = MapController::readBattleStart(
        reply({{2, WireValue::array({monsterRow(7, 1, 30)})}, {1, WireValue::array({monsterRow(8, 2, 9), monsterRow(9, 3, 12)})}}));
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->boutNum, 2);
    EXPECT_EQ(battle->key, "key-1");
    EXPECT_EQ(battle->experience, 55);
    ASSERT_EQ(battle->bouts.size(), 2u);
    // Bouts keep the order of the reply, in which id 2 comes first, so id 1 stands at position 1.
    const auto& b1 = *battle->bouts[1];
    EXPECT_EQ(b1.id, 1);
    ASSERT_EQ(b1.monsters.size(), 2u);
    EXPECT_EQ(b1.monsters[0]->dropCoin, -1) << "drop kind 2 leaves both drops unset";
    EXPECT_EQ(b1.monsters[0]->dropPetID, -1);
    EXPECT_EQ(b1.monsters[1]->dropPetID, 12);
    EXPECT_EQ(battle->bouts[0]->monsters[0]->dropCoin, 30);
    EXPECT_EQ(battle->bouts[0]->monsters[0]->hp, 100);
    EXPECT_EQ(battle->bouts[0]->monsters[0]->resName, "m_7");
}

TEST(BattleReply, RefusesRepliesWithoutBoutsOrElements) {
    WireValue full = reply({{1, WireValue::array({monsterRow(7, 1, 30)})}});
    // Copies everything except the last element, so the count and the bouts are sound and only the
    // length is wrong.
    WireValue shortOne = WireValue::array();
    for (std::size_t i = 0; i + 1 < full.size(); ++i) shortOne.push(full[i]);
    WireValue badRow = reply({{1, WireValue::array({WireValue::array({"7", "x"})})}});
    WireValue notRows = reply({{1, WireValue(3)}});
    // A bad reply is refused as a whole, with no partly filled battle. In the count case 5 bouts
    // would need 1 + 10 + 6 = 17 elements, while the list has 2.
    const std::pair<const char*, WireValue> cases[] = {
        {"no bouts", reply({})},
        {"one element short", shortOne},
        {"a short monster row", badRow},
        {"bout rows not a list", notRows},
        {"not a list", WireValue(4)},
        {"count past the reply", WireValue::array({5, 1})},
        {"negative count", WireValue::array({-1, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const auto& [name, r] : cases) EXPECT_EQ(MapController::readBattleStart(r), nullptr) << name;
    // The undamaged reply is accepted, which shows that the refusals come from the damage and not
    // from the common row format.
    EXPECT_NE(MapController::readBattleStart(full), nullptr);
}

// Whole days are split off first and the rest is given in one unit, rounded up: hours from 3600 s
// on, minutes below. 7800 s become 3 h. 88200 s leave 1800 s after the day, hence 0 h and 30 min.
TEST(EventCountdown, WholeDaysThenHoursRoundedUpElseMinutes) {
    struct Case {
        std::int64_t left, days, hours, minutes;
    };
    // The unit is chosen before rounding, so 3599 s read 60 min and not 1 h.
    const Case cases[] = {
        {2 * 3600, 0, 2, 0},            // exactly 2 h reads 2
        {2 * 3600 + 600, 0, 3, 0},      // 2 h 10 min
        {24 * 3600 + 1800, 1, 0, 30},   // 1 day and 30 min
        {59, 0, 0, 1},
        {3600, 0, 1, 0},
        {3599, 0, 0, 60},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto r = MapController::countdownOf(c.left);
        EXPECT_EQ(r.days, c.days) << c.left;
        EXPECT_EQ(r.hours, c.hours) << c.left;
        EXPECT_EQ(r.minutes, c.minutes) << c.left;
    }
}

// The level tap and the reply handler on the stage with the shipped library.
class MapTap : public MapModel {
protected:
    // Built before SetUp() runs, and gives the dialogs opened by the map a stage to appear on.
    velmora::testing::DialogStage world;
};

TEST_F(MapTap, BagAndEnergyChecksAtTheirBoundaries) {
    auto& map = MapController::instance();
    auto& pd = PlayerData::instance();
    pd.getMapVOById(100)->staminaCost = 5;
    // A bag whose total equals its size counts as full; the one extra place set further down is
    // enough to pass.
    pd.bagSizeMax = pd.bagTotal();
    pd.staminaMax = 50;
    pd.setStamina(5);

    EXPECT_EQ(map.enterBattle(100, false), MapController::EnterResult::Ignored) << "no list showing: no tap";
    EXPECT_FALSE(Confirm_CP::onStage());
    map.setListShowing(true);
    EXPECT_EQ(map.enterBattle(100, false), MapController::EnterResult::BagFull);
    EXPECT_TRUE(Confirm_CP::onStage());
    Confirm_CP::instance().clickCancel();
    // Lets the dialog finish closing before the next tap brings up another.
    world.frames(12);
    pd.bagSizeMax = pd.bagTotal() + 1;
    pd.setStamina(4);
    EXPECT_EQ(map.enterBattle(100, false), MapController::EnterResult::LowEnergy);
    Confirm_CP::instance().clickCancel();
    world.frames(12);
    EXPECT_EQ(map.currMapID, 1) << "a refused tap keeps the level last tapped";
    // Energy equal to the cost of 5 is enough; the 4 tried before was refused.
    pd.setStamina(5);
    EXPECT_EQ(map.enterBattle(100, false), MapController::EnterResult::Mercenary);
    EXPECT_EQ(map.currMapID, 100);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::MercenaryMain_POP);
    EXPECT_TRUE(BattleController::instance().enableStory) << "an uncleared level plays its story";

    // A cleared level plays its story only from the story button.
    map.setListShowing(true);
    // Level 1 is cleared from the start. The second argument says whether the tap came from the
    // story button.
    map.enterBattle(1, false);
    EXPECT_FALSE(BattleController::instance().enableStory);
    map.enterBattle(1, true);
    EXPECT_TRUE(BattleController::instance().enableStory);
}

TEST_F(MapTap, AReplyWithoutBoutsShowsTheServerErrorAndOpensNoBattle) {
    auto& map = MapController::instance();
    // Shared state from earlier tests is cleared, so a battle found afterwards could come only
    // from this reply.
    BattleController::instance().battleData.reset();
    PopUpManager::instance().currPop = PopUpType::MercenaryMain_POP;
    // Seven elements are the full length for 0 bouts, 1 + 0 + 6, so the reply is refused for its
    // missing bouts and not for its length.
    map.confirmHandler(WireValue::array({0, "key", 10, WireValue::array(), 0, 5, 0}));
    EXPECT_EQ(BattleController::instance().battleData, nullptr);
    EXPECT_EQ(map.lastBattle(), nullptr);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::MercenaryMain_POP);
    ASSERT_TRUE(MessageBox_CP::onStage());
    EXPECT_NE(MessageBox_CP::instance().messageField()->text().find("cannot be played"), std::string::npos);
}

}  // namespace
