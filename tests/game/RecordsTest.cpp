/*
 * Tests the plain data records and the helpers that work on them. Ids are normalised as they are
 * set, so that lookups and stored JSON see one form. Event maps and drop windows are checked by
 * passing in a time in plain numbers, while the server time test moves the virtual clock. The last
 * test fills the PlayerData singleton with a kind and an owned pet, because SearchUtil looks them
 * up there.
 */
#include <gtest/gtest.h>

#include "game/data/vo/LSkillVO.hpp"
#include "game/data/vo/MakeFriendRewardVO.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/data/vo/SkillVO.hpp"
#include "game/data/vo/StageVO.hpp"
#include "game/util/FormatUtil.hpp"
#include "game/util/ServerTime.hpp"
#include "rt/time/Clock.hpp"

using namespace velmora;

// Ids are filled up with zeros to three digits. Longer ids are kept whole and an empty one stays
// empty. trim() takes out spaces inside the text as well as around it, but leaves tabs alone.
TEST(FormatUtil, IdPaddingAndSpaces) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"5", "005"}, {"45", "045"}, {"145", "145"}, {"1234", "1234"}, {"", ""}};
    for (auto& c : cases) EXPECT_EQ(FormatUtil::IDFromatChange(c.in), c.out) << c.in;
    EXPECT_EQ(FormatUtil::trim(" a b "), "ab");
    EXPECT_EQ(FormatUtil::trim("a\tb"), "a\tb");
    EXPECT_TRUE(FormatUtil::isEmail("someone@example.org"));
    EXPECT_FALSE(FormatUtil::isEmail("someone"));
}

// The time is set in milliseconds and read in whole seconds. Setting 1,400,000,000,000 and waiting
// 2500 ms gives 1,400,000,002.5 seconds, which reads as 1,400,000,002.
TEST(ServerTime, AdvancesWithTheAppClock) {
    auto& clock = rt::Clock::instance();
    clock.setVirtual(true);
    // Starts without a time set by another test, so the first reading is 0.
    ServerTime::destroy();
    EXPECT_EQ(ServerTime::instance().currentServerTime(), 0);
    ServerTime::instance().setCurrentServerTime(1'400'000'000'000.0);
    clock.advance(2500);
    EXPECT_EQ(ServerTime::instance().currentServerTime(), 1'400'000'002);
    // A second set replaces the base; elapsed time counts from there.
    ServerTime::instance().setCurrentServerTime(5'000'000'000'000.0);  // past 2038: needs 64 bits
    // 999 ms do not make a full second, so the reading stays; the one further millisecond below
    // completes it. The rest of a second is therefore kept between readings.
    clock.advance(999);
    EXPECT_EQ(ServerTime::instance().currentServerTime(), 5'000'000'000);
    clock.advance(1);
    EXPECT_EQ(ServerTime::instance().currentServerTime(), 5'000'000'001);
}

// With start 100, length 10 and interval 50, the windows are 100 to 110, 150 to 160 and so on.
// Time 120 falls between two of them and still reports the end 110, while 152 is in the second and
// reports 160. An interval of -1 or 0 means a single window. An end time other than -1 is reported
// as it is, so at 140 an event ending at 130 is over.
TEST(MapVO, EventWindows) {
    struct Case {
        double interval;
        double end;
        std::int64_t now;
        double expectedEnd;
        bool starting;
    } cases[] = {
        {50, -1, 105, 110, true},  {50, -1, 120, 110, false}, {50, -1, 152, 160, true},
        {-1, -1, 152, 110, false}, {0, -1, 1000, 110, false}, {50, 130, 140, 130, false},
        {50, -1, 99, 110, false},
    };
    for (auto& c : cases) {
        MapVO m;
        m.instance = true;
        m.startTime = 100;
        m.continueTime = 10;
        m.intervalTime = c.interval;
        m.endTime = c.end;
        EXPECT_EQ(m.getEndTime(c.now), c.expectedEnd) << "interval " << c.interval << " now " << c.now;
        EXPECT_EQ(m.starting(c.now), c.starting) << "interval " << c.interval << " now " << c.now;
    }
    // One map stepping forward in time, with its cached end.
    MapVO m;
    // The same object is asked at rising times, so an end kept from 105 must not stop the window
    // at 152 from opening. Fresh objects, as in the table above, would not show that.
    m.instance = true;
    m.startTime = 100;
    m.continueTime = 10;
    m.intervalTime = 50;
    m.endTime = -1;
    EXPECT_TRUE(m.starting(105));
    EXPECT_FALSE(m.starting(120));
    EXPECT_TRUE(m.starting(152));
    EXPECT_FALSE(m.starting(165));
    // A start time of -1 counts as started; non-event maps are always starting.
    MapVO open;
    open.instance = true;
    open.startTime = -1;
    open.continueTime = 1e12;
    open.intervalTime = -1;
    open.endTime = -1;
    EXPECT_TRUE(open.starting(5));
    MapVO normal;
    normal.startTime = 1e9;
    EXPECT_TRUE(normal.starting(0));
}

// The window includes its start and excludes its end: 100 and 199 are inside, 200 and 99 are not.
// With a rate of 1 it is closed even at 150, in the middle.
TEST(MapVO, DropWindowNeedsARateAboveOne) {
    MapVO m;
    m.dropStartTime = 100;
    m.dropEndTime = 200;
    m.droprate = 1;
    EXPECT_FALSE(m.dropStarting(150));
    m.droprate = 2;
    EXPECT_TRUE(m.dropStarting(100));
    EXPECT_TRUE(m.dropStarting(199));
    EXPECT_FALSE(m.dropStarting(200));
    EXPECT_FALSE(m.dropStarting(99));
    // An area is asked through the maps it holds. Its only map is an event running from 500 for
    // 10, so the area is closed at 100 and open at 505.
    AreaVO area;
    MapVO event;
    event.instance = true;
    event.startTime = 500;
    event.endTime = -1;
    event.intervalTime = -1;
    event.continueTime = 10;
    area.mapDic[1] = event;
    EXPECT_FALSE(area.starting(100));
    EXPECT_TRUE(area.starting(505));
}

// Accepts an id with or without the "h_" prefix and keeps both forms in step: the padded key and
// the plain number. Ids above three digits are not cut, so "1234" becomes "h_1234".
TEST(PetVO, IdNormalisation) {
    struct Case {
        const char* in;
        const char* key;
        int id;
    } cases[] = {{"h_042", "h_042", 42}, {"7", "h_007", 7}, {"12", "h_012", 12}, {"123", "h_123", 123},
                 {"1234", "h_1234", 1234}};
    for (auto& c : cases) {
        PetVO p;
        p.setID_prefix(c.in);
        EXPECT_EQ(p.ID_prefix(), c.key) << c.in;
        EXPECT_EQ(p.id, c.id) << c.in;
    }
    PetVO p;
    p.setUID("9");
    EXPECT_EQ(p.UID(), "009");
    p.setUID("10");
    EXPECT_EQ(p.UID(), "010");
    p.setUID("12345");
    EXPECT_EQ(p.UID(), "12345");
    // The overload for numbers pads in the same way as the one for text.
    p.setID_prefix(5LL);
    EXPECT_EQ(p.ID_prefix(), "h_005");
}

// Checks the defaults first, then that the records survive being turned into JSON and back.
TEST(Records, DefaultsAndStoredFormatRoundTrip) {
    MapVO m;
    EXPECT_EQ(m.storyID, "1");
    EXPECT_EQ(m.nextMapID, -1);
    AreaVO a;
    EXPECT_EQ(a.stageX, -600);
    EXPECT_EQ(a.bannerY, 250);
    SkillVO s;
    EXPECT_EQ(s.cd, 3);
    EXPECT_TRUE(s.useMore);
    LSkillVO l;
    EXPECT_EQ(l.id, 1);

    // The records are nested three deep, stage, area and map, so the round trip also covers the
    // maps keyed by number. The leading zero in "01234" would be lost if the text were stored as a
    // number.
    StageVO stage;
    stage.id = 2;
    stage.name = "Verdant";
    AreaVO area;
    area.id = 7;
    MapVO map;
    map.id = 70;
    map.colorType = "01234";
    area.mapDic[70] = map;
    stage.areaDic[7] = area;
    nlohmann::json j = stage;
    StageVO back = j.get<StageVO>();
    EXPECT_EQ(back.name, "Verdant");
    EXPECT_EQ(back.areaDic.at(7).mapDic.at(70).colorType, "01234");

    PetVO pet;
    pet.setID_prefix("h_031");
    pet.setUID("77");
    pet.hpInc = 2.5;
    pet.newPet = true;
    nlohmann::json pj = pet;
    // The JSON holds the normalised forms, so the UID set as "77" is stored as "077".
    EXPECT_EQ(pj["ID_prefix"], "h_031");
    EXPECT_EQ(pj["UID"], "077");
    PetVO restored = pj.get<PetVO>();
    EXPECT_EQ(restored.id, 31);
    EXPECT_EQ(restored.UID(), "077");
    EXPECT_EQ(restored.hpInc, 2.5);
    EXPECT_TRUE(restored.newPet);
    // A wrong-typed field in a stored entry keeps the default instead of throwing.
    pj["lvCurrent"] = "not a number";
    PetVO partial = pj.get<PetVO>();
    EXPECT_EQ(partial.lvCurrent, 0);
    EXPECT_EQ(partial.id, 31);

    MakeFriendRewardVO r;
    r.friendNum = 5;
    r.petId = "12";
    nlohmann::json rj = r;
    EXPECT_EQ(rj.get<MakeFriendRewardVO>().petId, "12");
}

#include "game/data/PlayerData.hpp"
#include "game/util/SearchUtil.hpp"
#include "rt/display/Bitmap.hpp"

// Looks up kinds by number in the collection and owned pets by UID in the bag. A kind that is not
// there gives null.
TEST(SearchUtil, SpeciesAndOwnedPetLookupsAndBasicInfo) {
    auto kind = std::make_shared<PetVO>();
    kind->setID_prefix("12");
    kind->name = "Emberfox";
    kind->element = 0;
    kind->atkInc = 3.5;
    kind->evoMaterial03 = 44;
    kind->petDesc = "A fox of embers";
    PlayerData::instance().addPetVOForCollectionDic(kind);
    EXPECT_EQ(SearchUtil::searchPetID(12), kind);
    EXPECT_EQ(SearchUtil::searchPetID(13), nullptr);

    auto own = std::make_shared<PetVO>();
    own->setUID("7");
    PlayerData::instance().addPetOwn(own);
    EXPECT_EQ(SearchUtil::searchPetUID("007"), own);
    EXPECT_EQ(SearchUtil::searchPetUID("7"), nullptr);  // exact match only

    // The pet starts with just its kind id. getPetBasicInfo() copies what belongs to the kind,
    // such as name, growth and description, into the record it is given.
    PetVO pet;
    pet.setID_prefix("12");
    pet.lvCurrent = 0;
    pet.atkCurrent = 0;
    SearchUtil::getPetBasicInfo(pet);
    EXPECT_EQ(pet.name, "Emberfox");
    EXPECT_EQ(pet.atkInc, 3.5);
    EXPECT_EQ(pet.evoMaterial03, 44);
    EXPECT_EQ(pet.petDesc, "A fox of embers");
    EXPECT_EQ(pet.lvCurrent, 0);  // per-pet values untouched
    EXPECT_EQ(pet.atkCurrent, 0);
    // There is no kind 99, so the record is left as it was and the call still returns normally.
    PetVO orphan;
    orphan.setID_prefix("99");
    orphan.lvCurrent = 5;
    SearchUtil::getPetBasicInfo(orphan);
    EXPECT_TRUE(orphan.name.empty());
    EXPECT_EQ(orphan.lvCurrent, 5);

    // Without a library entry: a new stand-by picture each call.
    auto a = SearchUtil::searchFigure("no_such_picture");
    // The first picture is still held in a, so the second cannot be given the same address, and
    // comparing the pointers is meaningful.
    auto b = SearchUtil::searchFigure("no_such_picture");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
}
