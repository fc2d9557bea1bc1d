/*
 * Feeds hand-built server rows through PlayerController and checks the records that come out in
 * PlayerData and PVPData, the cached text in the device store, and the display states derived from
 * them. Dictionary tests go through applyDictionary, which fills the records and writes the
 * "basicInfo" cache that loadGameDictFromLocal reads back. Display-state tests build stages by
 * hand, register them and then apply the server's states. The records live in process-wide objects
 * and outlast a test, so a test that needs a blank start has to reset them itself.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "game/controller/MapController.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/data/ObjToJsonUtil.hpp"
#include "game/data/PVPData.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/store/MemoryDeviceStore.hpp"
#include "rt/time/Clock.hpp"

using namespace velmora;

namespace {

// Columns are positional, so a value added or moved here shifts what the parser reads after it.
// Interval and duration are in hours, with -1 for none. The closing drop time follows the type of
// dropStart: a text such as "9:30" is paired with "10:00", while the default number -1 is paired
// with -1.
WireValue mapRow(int id, int next, WireValue interval = -1, WireValue duration = -1, WireValue dropStart = -1) {
    return WireValue::array({id, "Map " + std::to_string(id), "bg_1", "m_1", 3, 0, "icon", 1, -1, "-1", interval,
                             duration, 3, next, "012345", dropStart,
                             dropStart.isText() ? WireValue("10:00") : WireValue(-1), 2, "7"});
}

// Map rows are not nested in a list of their own: they follow the 14 fixed columns directly, so
// the number of fixed columns decides where the parser starts to look for maps.
WireValue areaRow(int id, std::vector<WireValue> maps) {
    WireValue::Array row{id, "Area", "res", "mon_1", 100, 200, -640, -480, 1, 300, 60, 225, 250, -1};
    for (auto& m : maps) row.push_back(std::move(m));
    return WireValue::array(row);
}

// Same layout as an area row, with four fixed columns before the areas. An empty list gives a row
// that ends at the fixed columns, which is how stage 2 is sent.
WireValue stageRow(int id, std::vector<WireValue> areas) {
    WireValue::Array row{id, "Land", "land_1", -1};
    for (auto& a : areas) row.push_back(std::move(a));
    return WireValue::array(row);
}

// The prefix is passed as text because the server form varies: "3" and "h_012" must both end up in
// the "h_" form with three digits.
WireValue speciesRow(const std::string& prefix) {
    return WireValue::array({prefix, "Emberfox", "desc", 1,  0, 3,  2,  0,  4,  50,  0,  5,    120, 4.5,     80, 3.25,
                             30,     1.5,        7,      -1, 2, -1, -1, -1, -1, 100, 20, "bg", 8,   "egg_1", 5});
}

// The nine sections are told apart by position, so the empty array near the end has to stay. The
// data carries the edge cases the tests rely on: species "3" comes twice, stage 2 has no areas,
// maps chain 100 to 101 to 102 and stop at -1, and the friend rewards come in the order 10, 5 so
// that sorting shows.
WireValue dictionary(const std::string& version) {
    return WireValue::array({
        version,
        WireValue::array(
            {stageRow(1, {areaRow(10, {mapRow(100, 101, 2, 1, "9:30"), mapRow(101, 102), mapRow(102, -1)})}),
             stageRow(2, {})}),
        WireValue::array({WireValue::array({7, "Fireball", "Burns all", 1, 10, 4, 0, 1, "fireAll", 0, 1.5})}),
        WireValue::array({WireValue::array({3, "Blaze", "Fire x2", 0, "fireUp", 1, 2})}),
        WireValue::array({speciesRow("3"), speciesRow("h_012"), speciesRow("3")}),
        WireValue::array({WireValue::array({1, 500, 10, 3, 1, 0, 0, 0, 0, 0, 0})}),
        WireValue::array({WireValue::array({1, 1, 100, -1, 10, 20, 2})}),
        WireValue::array(),
        WireValue::array({WireValue::array({10, "12"}), WireValue::array({5, 3})}),
    });
}

class DictionaryTest : public ::testing::Test {
protected:
    // Swaps in the store and sets the language, nothing more. PlayerData, PVPData, GameDicVersion
    // and the clock keep what an earlier test left in them.
    void SetUp() override {
        rt::DeviceStore::setCurrent(store);
        GlobalManagerState::language = "EN";
    }
    // GoogleTest builds a new fixture object for each test, so the store starts empty each time.
    // Tests keep this pointer to look at, or damage, what PlayerController wrote.
    std::shared_ptr<rt::MemoryDeviceStore> store = std::make_shared<rt::MemoryDeviceStore>();
};

TEST_F(DictionaryTest, ServerRowsBecomeRecords) {
    // The clock has to be fixed before the rows are applied, because a drop time such as "9:30"
    // has no date and takes its day from the clock.
    rt::Clock::instance().setVirtual(true);
    rt::Clock::instance().setWallBase(1767261600);  // 2026-01-01, a fixed day of parsing
    PlayerController::applyDictionary(dictionary("v3"));
    auto& pd = PlayerData::instance();
    EXPECT_EQ(PlayerController::GameDicVersion, "v3");
    ASSERT_EQ(pd.stageDic.size(), 2u);
    EXPECT_TRUE(pd.stageDic.at(2).areaDic.empty()) << "a stage row without area rows";
    const AreaVO* area = pd.getAreaVOById(10);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->stageID, 1);
    EXPECT_TRUE(area->direction);
    EXPECT_EQ(area->stageX, -640);
    MapVO* m = pd.getMapVOById(100);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->areaID, 10);
    // Hours become seconds: 2 gives 7200 here, and the duration of 1 gives 3600.
    EXPECT_EQ(m->intervalTime, 2 * 3600);
    EXPECT_EQ(m->continueTime, 3600);
    EXPECT_EQ(m->startTime, -1);
    EXPECT_EQ(m->endTime, -1) << "the text -1 counts as -1";
    EXPECT_TRUE(m->isVerify);
    EXPECT_EQ(m->storyID, "7");
    // The expected value is built in the local time zone from the same day, so the check holds
    // wherever the test runs.
    std::time_t now = 1767261600;
    std::tm tm{};
    localtime_r(&now, &tm);
    tm.tm_hour = 9;
    tm.tm_min = 30;
    tm.tm_sec = 0;
    // Lets mktime work out daylight saving for 9:30 itself instead of reusing the flag of the base
    // time.
    tm.tm_isdst = -1;
    EXPECT_EQ(m->dropStartTime, static_cast<double>(std::mktime(&tm)));
    // Map 101 uses the defaults. The -1 must pass through as "none" and not be multiplied into
    // -3600.
    EXPECT_EQ(pd.getMapVOById(101)->intervalTime, -1);
    EXPECT_EQ(pd.getMapVOById(101)->dropStartTime, -1);

    EXPECT_EQ(pd.skillDic.at(7).skillFun, "fireAll");
    EXPECT_TRUE(pd.skillDic.at(7).useMore);
    EXPECT_FALSE(pd.skillDic.at(7).overlap);
    EXPECT_EQ(pd.lskillDic.at(3).type, 2);

    ASSERT_EQ(pd.petsInCollection().size(), 2u) << "a repeated species id is ignored";
    auto kind = pd.getPetVOById(3);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ID_prefix(), "h_003");
    EXPECT_EQ(kind->position, -1);
    EXPECT_DOUBLE_EQ(kind->atkInc, 3.25);
    EXPECT_EQ(kind->evoMaterial01, 2);
    EXPECT_EQ(kind->maxStars, 5);
    // The row said "h_012", yet the lookup goes by the number 12.
    EXPECT_NE(pd.getPetVOById(12), nullptr);

    ASSERT_EQ(PVPData::instance().rankingRewards().size(), 1u);
    EXPECT_EQ(PVPData::instance().rankingRewards()[0].gold, 500);
    EXPECT_EQ(PVPData::instance().activityData()->costDiamondCount, 2);
    ASSERT_EQ(pd.makeFriendsReward.size(), 2u);
    EXPECT_EQ(pd.makeFriendsReward[0].friendNum, 5) << "sorted by friendNum";
    EXPECT_EQ(pd.makeFriendsReward[1].petId, "12") << "as the server sent it";
}

// Clears memory between writing and loading, so the values checked afterwards must have come from
// the stored text.
TEST_F(DictionaryTest, TheCacheRoundTripsEveryDictionary) {
    PlayerController::applyDictionary(dictionary("v3"));
    ASSERT_TRUE(store->getString("basicInfo").has_value());
    auto& pd = PlayerData::instance();
    pd.reset();
    PlayerController::GameDicVersion.reset();
    PVPData::instance().setActivityData(nullptr);

    // Asking for v4 while v3 is stored must fail without spoiling the cache, since the next call
    // loads v3 from it.
    EXPECT_FALSE(PlayerController::loadGameDictFromLocal("v4")) << "another version";
    ASSERT_TRUE(PlayerController::loadGameDictFromLocal("v3"));
    EXPECT_EQ(PlayerController::GameDicVersion, "v3");
    ASSERT_NE(pd.getMapVOById(100), nullptr);
    EXPECT_EQ(pd.getMapVOById(100)->nextMapID, 101);
    EXPECT_EQ(pd.getAreaVOById(10)->mapDic.size(), 3u);
    EXPECT_EQ(pd.getPetVOById(3)->ID_prefix(), "h_003");
    EXPECT_DOUBLE_EQ(pd.getPetVOById(3)->atkInc, 3.25);
    EXPECT_EQ(pd.skillDic.at(7).name, "Fireball");
    EXPECT_EQ(pd.lskillDic.at(3).skillFun, "fireUp");
    ASSERT_NE(PVPData::instance().activityData(), nullptr);
    // The row's 10 hours were already turned into 36000 seconds before caching. Converting again
    // on load would multiply by 3600 a second time.
    EXPECT_EQ(PVPData::instance().activityData()->continuedTime, 36000);
    EXPECT_EQ(pd.makeFriendsReward.at(1).petId, "12");

    // Already in memory: nothing is touched.
    pd.skillDic.at(7).name = "kept";
    // GameDicVersion already equals v3, so the call succeeds without decoding. A reload would put
    // "Fireball" back over the changed name.
    EXPECT_TRUE(PlayerController::loadGameDictFromLocal("v3"));
    EXPECT_EQ(pd.skillDic.at(7).name, "kept");
}

// Damages the cache at three depths: a member with the wrong record type, a member that is no
// encoding, and an entry that is not JSON. Each must make the load return false.
TEST_F(DictionaryTest, ACacheThatDoesNotDecodeFailsTheLocalRoad) {
    PlayerController::applyDictionary(dictionary("v3"));
    // Members of the cache are themselves encoded as text, so the replacement below is a string
    // holding JSON, not a nested object.
    auto j = nlohmann::json::parse(*store->getString("basicInfo"));
    // A member naming another record type is refused, not built.
    j["skillInfo"] = R"({"className":"game.yx.vmr.data.vo::PetVO","id":1})";
    ASSERT_TRUE(store->setString("basicInfo", j.dump()));
    // Without this the load would return true for a version already in memory and never reach the
    // damaged text. One reset serves the three attempts, as a failed load must not set the
    // version.
    PlayerController::GameDicVersion.reset();
    EXPECT_FALSE(PlayerController::loadGameDictFromLocal("v3"));
    j["skillInfo"] = "not an encoding";
    ASSERT_TRUE(store->setString("basicInfo", j.dump()));
    EXPECT_FALSE(PlayerController::loadGameDictFromLocal("v3"));
    ASSERT_TRUE(store->setString("basicInfo", "garbage"));
    EXPECT_FALSE(PlayerController::loadGameDictFromLocal("v3"));
}

// Applying a dictionary clears image and text caches but must spare account data, the "global"
// settings and the per-player entries, whichever player they belong to.
TEST_F(DictionaryTest, ADownloadRemovesTheCachesAndKeepsWhatIsNotACache) {
    const char* kept[] = {"VelmoraAccountInfo", "global",           "globalNotification", "globalShowFBImg",
                          "1042_BattleData",    "1042_displayType", "77_displayType"};
    const char* dropped[] = {"basicInfo", "language", "http://127.0.0.1:8790/img/h_001.png",
                             "http://127.0.0.1:8790/img/h_001.png=3"};
    for (const char* k : kept) ASSERT_TRUE(store->setString(k, "x"));
    for (const char* k : dropped) ASSERT_TRUE(store->setString(k, "x"));
    PlayerController::applyDictionary(dictionary("v9"));
    for (const char* k : kept) EXPECT_EQ(store->getString(k).value_or(""), "x") << k;
    for (const char* k : dropped) {
        // This key is removed and then written again by the same call, so it is checked on its own
        // below.
        if (std::string(k) == "basicInfo") continue;
        EXPECT_FALSE(store->getString(k).has_value()) << k;
    }
    // The fallback "x" makes a missing entry fail as well as the old value left in place.
    EXPECT_NE(store->getString("basicInfo").value_or("x"), "x") << "the new cache is written";
}

// The class name stored in the text decides whether it may be decoded: it must match the type the
// caller asks for.
TEST(Records, EncodingNamesItsTypesAndDecodesOnlyThem) {
    std::vector<std::shared_ptr<PetVO>> empty;
    const std::string text = ObjToJsonUtil::analysisObjToJSON(empty);
    EXPECT_EQ(nlohmann::json::parse(text), (nlohmann::json{{"className", ObjToJsonUtil::LIST}}));
    auto back = ObjToJsonUtil::assemblyJSONObject<std::vector<std::shared_ptr<PetVO>>>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->empty());

    PetVO pet;
    pet.setID_prefix("7");
    auto petText = ObjToJsonUtil::analysisObjToJSON(pet);
    EXPECT_EQ(nlohmann::json::parse(petText)["className"], "game.yx.vmr.data.vo::PetVO");
    EXPECT_FALSE(ObjToJsonUtil::assemblyJSONObject<SkillVO>(petText).has_value());
    EXPECT_EQ(ObjToJsonUtil::assemblyJSONObject<PetVO>(petText)->ID_prefix(), "h_007");
    // Empty text, bare scalars, a list and an unknown class name must each give no value, not a
    // default-built pet.
    for (const char* none : {"", "0", "false", "12", "\"text\"", "[1,2]", R"({"className":"Evil"})"})
        EXPECT_FALSE(ObjToJsonUtil::assemblyJSONObject<PetVO>(none).has_value()) << none;
    std::shared_ptr<PVPActivityVO> unset;
    EXPECT_EQ(ObjToJsonUtil::analysisObjToJSON(unset), R"({"className":"null"})");
    // Two levels are kept apart here: the optional says that decoding worked, and the pointer
    // inside it is null because an unset record was stored.
    auto unsetBack = ObjToJsonUtil::assemblyJSONObject<std::shared_ptr<PVPActivityVO>>(R"({"className":"null"})");
    ASSERT_TRUE(unsetBack.has_value());
    EXPECT_EQ(*unsetBack, nullptr);
}

// The server sends pairs of an id list and a state. Map 1 gets 2, which opens its successor, map
// 2, with 1; map 3 is nobody's successor and stays 0. With maps at 2, 1 and 0 the area is open but
// not finished, so area and stage both get 1.
TEST(DisplayStates, DerivationOpensTheNextMapAndLiftsAreaAndStage) {
    auto& pd = PlayerData::instance();
    StageVO s;
    s.id = 1;
    AreaVO a;
    a.id = 10;
    for (int id : {1, 2, 3}) {
        MapVO m;
        m.id = id;
        m.nextMapID = id == 1 ? 2 : -1;
        a.mapDic[id] = m;
    }
    s.areaDic[10] = a;
    pd.stageDic[1] = s;
    // The stage was put together by hand, so the test registers it itself, after stageDic is
    // filled and before the states arrive.
    pd.registeredStageMap();
    // A starting value other than the expected 1 shows that applying the states moves the index.
    MapController::instance().currStageIndex = 5;
    PlayerController::setMapDisplayTypeByServer(WireValue::array(
        {WireValue::array({WireValue::array({1}), WireValue::array({2})}),
         WireValue::array({WireValue::array({99}), WireValue::array({2})})}));  // an unknown map is skipped
    EXPECT_EQ(pd.getMapVOById(1)->displayState, 2);
    EXPECT_EQ(pd.getMapVOById(2)->displayState, 1);
    EXPECT_EQ(pd.getMapVOById(3)->displayState, 0);
    EXPECT_EQ(pd.getAreaVOById(10)->displayState, 1);
    EXPECT_EQ(pd.stageDic.at(1).displayState, 1);
    EXPECT_EQ(MapController::instance().currStageIndex, 1);
}

// The ids run against the area order: map 5 in area 20 opens map 4 in area 21. Going through maps
// by id meets 4 before 5 has opened it, so an area state worked out on the way would miss the
// change.
TEST(DisplayStates, AMapOpenedFromAnEarlierAreaLiftsItsAreaWhateverTheOrder) {
    auto& pd = PlayerData::instance();
    StageVO s;
    s.id = 2;
    for (int aid : {20, 21}) {
        AreaVO a;
        a.id = aid;
        MapVO m;
        m.id = aid == 20 ? 5 : 4;  // area 21 holds map 4, which map 5 (area 20) opens
        m.nextMapID = aid == 20 ? 4 : -1;
        a.mapDic[m.id] = m;
        s.areaDic[aid] = a;
    }
    pd.stageDic[2] = s;
    pd.registeredStageMap();
    PlayerController::setMapDisplayTypeByServer(
        WireValue::array({WireValue::array({WireValue::array({5}), WireValue::array({2})})}));
    // The area's single map is at 2, so the area itself reaches 2. The stage stays at 1 because
    // area 21 is merely open.
    EXPECT_EQ(pd.getAreaVOById(20)->displayState, 2);
    EXPECT_EQ(pd.getAreaVOById(21)->displayState, 1);
    EXPECT_EQ(pd.stageDic.at(2).displayState, 1);
    EXPECT_EQ(MapController::instance().currStageIndex, 2);
}

// Saves a set of states, changes each one in memory, then restores, so a field left out of the
// record shows up as a wrong value.
TEST_F(DictionaryTest, DisplayRecordIsSavedPerPlayerAndRestored) {
    PlayerController::applyDictionary(dictionary("v3"));
    auto& pd = PlayerData::instance();
    PlayerData::UID = "1042";
    EXPECT_FALSE(PlayerController::getDisplayType()) << "no record yet";
    pd.getMapVOById(100)->displayState = 2;
    pd.getAreaVOById(10)->displayState = 1;
    pd.stageDic.at(1).displayState = 1;
    pd.getPetVOById(3)->displayType = 2;
    pd.isInBattle = true;
    MapController::instance().currStageIndex = 1;
    PlayerController::saveDisplayType();
    ASSERT_TRUE(store->getString("1042_displayType").has_value());

    pd.getMapVOById(100)->displayState = 0;
    // Changed after saving, so restoring must also write zeros back and not just the raised
    // states.
    pd.getMapVOById(101)->displayState = 1;  // stored as 0
    pd.getPetVOById(3)->displayType = 0;
    pd.isInBattle = false;
    MapController::instance().currStageIndex = 3;
    ASSERT_TRUE(PlayerController::getDisplayType());
    EXPECT_EQ(pd.getMapVOById(100)->displayState, 2);
    EXPECT_EQ(pd.getMapVOById(101)->displayState, 0);
    EXPECT_EQ(pd.getPetVOById(3)->displayType, 2);
    EXPECT_TRUE(pd.isInBattle);
    EXPECT_EQ(MapController::instance().currStageIndex, 1);

    // The UID is part of the store key, so the record saved under "1042_displayType" is not found
    // for this player.
    PlayerData::UID = "77";
    EXPECT_FALSE(PlayerController::getDisplayType()) << "records are per player";
}

// Follows one pet row through creation and ownership, then the ways a species state can change,
// and ends with friend rewards and the summon activity.
TEST_F(DictionaryTest, PetFactoryAndSpeciesStates) {
    PlayerController::applyDictionary(dictionary("v3"));
    auto& pd = PlayerData::instance();
    // Starts with the species id and the pet's own UID, both as text. The UID "9" is padded to
    // "009".
    auto row = WireValue::array({"3", "9", 40, 7, 150, 400, 60, 0, 2, 1, 0, 1, 900});
    auto pet = PlayerController::generatePet(row);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->UID(), "009");
    EXPECT_EQ(pet->name, "Emberfox") << "completed from its species";
    EXPECT_EQ(pet->atkCurrent, 150) << "current stats as sent";
    EXPECT_EQ(pet->expTotal, 900);
    EXPECT_EQ(pd.bagTotal(), 0) << "generatePet adds nothing";

    EXPECT_EQ(pd.getPetVOById(3)->displayType, 0);
    PlayerController::addGeneratePetForOwn(row, true);
    EXPECT_EQ(pd.getPetVOById(3)->displayType, 2);
    PlayerController::setDisplayTypeByID(3, 1);
    EXPECT_EQ(pd.getPetVOById(3)->displayType, 2) << "never lowered here";
    // The same UID again replaces or keeps the owned pet, so the bag stays at 1, while the count
    // of new pets goes up to 2.
    auto again = PlayerController::addGeneratePetForOwn(row, true);
    EXPECT_EQ(pd.bagTotal(), 1);
    EXPECT_EQ(pd.petsNew(), 2) << "an owned UID still counts as new";
    EXPECT_TRUE(again->newPet);

    // Unlike setDisplayTypeByID, this takes the server's state as it is, so 2 drops to 1. The
    // unknown species 404 is passed over.
    PlayerController::setPetDisplayTypeByServer(
        WireValue::array({WireValue::array({WireValue::array({3}), WireValue::array({1})}),
                          WireValue::array({WireValue::array({404}), WireValue::array({2})})}));
    EXPECT_EQ(pd.getPetVOById(3)->displayType, 1) << "the server may lower it";

    // The first element lists the rewards already claimed, as numbers or text; the second is the
    // number of friends.
    PlayerController::setMakeFriendDataByServer(WireValue::array({WireValue::array({5, "10"}), 7}));
    EXPECT_EQ(pd.hasMakeFriendsReward, (std::vector<int>{5, 10}));
    EXPECT_EQ(pd.makeFriendsNum, 7);
    EXPECT_FALSE(pd.hasFriendGift()) << "5 and 10 are claimed";
    // With 7 friends the reward for 5 is reached and now unclaimed, so a gift is waiting. The one
    // for 10 would not count yet even if unclaimed.
    pd.hasMakeFriendsReward = {10};
    EXPECT_TRUE(pd.hasFriendGift());
    PlayerController::setMagicSummonActivityDataByServer(WireValue::array({3, "1"}));
    EXPECT_EQ(pd.magicSummonNum, 3);
    EXPECT_TRUE(pd.magicSummonActivityON);
}

}  // namespace
