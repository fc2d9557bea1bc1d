/*
 * Tests how the player's data is filled from server rows, how tutorial steps are reported, and how
 * the photo setting and the device identity are read. Record tests push a row through
 * PlayerController and read the result back from the PlayerData singleton. Step tests swap the
 * network for a scripted one: a step change opens a channel, the test decodes what was posted
 * there, and then sends the answer by hand, so it decides the order of events. The device tests
 * install, configure or remove the kit extension first and then compare the raw getters with the
 * defaults that PlayerData puts in their place.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/controller/PlayerController.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/PlayerData.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ScriptedTransport.hpp"
#include "native/OstrelGamesKitDeviceInfo.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/base/Log.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/device/ExtensionRegistry.hpp"
#include "rt/device/NativeExtension.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/store/MemoryDeviceStore.hpp"
#include "rt/time/Clock.hpp"

using namespace velmora;

namespace {

// A 29-value record row with the given overrides.
WireValue recordRow(std::initializer_list<std::pair<std::size_t, WireValue>> overrides) {
    // The row is positional, so the overrides below name values by index counted from 0. The tests
    // use 0 for the UID, 6 for stamina (20), 11 for experience (300), 17 for gold (5000), 20 for
    // arena energy (4) and 26 for the gift ids (empty).
    WireValue::Array row{"1042", "Mira", 1,    0,  50, 40, 20, 1.7e12, 3600.0, 1.7e12, 12,     300, 900, 75, 0,
                         0,      0,      5000, 12, 10, 4,  33, 7,      1,      1.7e12, 1.7e12, "",  2,   9};
    // The index is not checked, so an override must stay within 0 to 28.
    for (const auto& [i, v] : overrides) row[i] = v;
    return WireValue::array(row);
}

// Builds one pet row of 13 values. The position is also used for the value after it, which is 1
// for position 0 and 0 for the others; the team test below expects the pet at position 0 to be the
// leader.
WireValue petRow(const std::string& kind, const std::string& uid, int atk, int position) {
    return WireValue::array({kind, uid, 0, 5, atk, 100, 10, 0, 1, 1, position, position == 0 ? 1 : 0, 0});
}

// Stamina is held between 0 and the maximum of 50 from the same row, so 80 becomes 50 and -3
// becomes 0. Gold stops at 0, and arena energy of 99 is cut to 10. Negative experience is treated
// differently: it is ignored rather than set to 0.
TEST(PlayerRecord, AppliesTheRowWithItsClamps) {
    struct Case {
        const char* what;
        WireValue row;
        int stamina, gold, exp, pvpStamina;
    } cases[] = {
        {"as sent", recordRow({}), 20, 5000, 300, 4},
        {"stamina above its cap", recordRow({{6, 80}}), 50, 5000, 300, 4},
        {"negative stamina", recordRow({{6, -3}}), 0, 5000, 300, 4},
        {"negative gold", recordRow({{17, -20}}), 20, 0, 300, 4},
        {"negative experience keeps the old one", recordRow({{11, -1}}), 20, 5000, 123, 4},
        {"arena energy above its cap", recordRow({{20, 99}}), 20, 5000, 300, 10},
    };
    for (const auto& c : cases) {
        auto& pd = PlayerData::instance();
        // The singleton lives on between cases, so experience is set to 123 each time. Without
        // this the negative case would find the 300 left by the case before it.
        pd.setExpCurrent(123);
        PlayerController::setPlayerDataByServer(c.row);
        EXPECT_EQ(pd.stamina(), c.stamina) << c.what;
        EXPECT_EQ(pd.gold(), c.gold) << c.what;
        EXPECT_EQ(pd.expCurrent(), c.exp) << c.what;
        EXPECT_EQ(pd.pvpStamina(), c.pvpStamina) << c.what;
    }
    // The last case changed only the arena energy, so the values checked from here on come from
    // the unchanged part of the row.
    auto& pd = PlayerData::instance();
    EXPECT_EQ(PlayerData::UID, "1042");
    EXPECT_EQ(pd.name, "Mira");
    EXPECT_EQ(pd.staminaMax, 50);
    EXPECT_EQ(FriendData::instance().friendMax(), 40);
    EXPECT_EQ(pd.level, 12);
    EXPECT_EQ(pd.pvpRanking, 33);
    EXPECT_EQ(pd.pvpOldRanking, 33);
    EXPECT_TRUE(pd.pvpHasGift);
    EXPECT_EQ(pd.pvpNeedEnergy, 2);
    EXPECT_EQ(Constants::magicSummonActivityNum, 9);
    EXPECT_DOUBLE_EQ(pd.totalTime, 3600.0);

    // A later lower maximum does not cut the current value.
    pd.staminaMax = 5;
    EXPECT_EQ(pd.stamina(), 20);
}

// The gift id looked for is 1. The text "11,4" contains the character 1 but not the id, while
// "4,1" lists it as a whole entry. Once set, the flag survives a later record with an empty list,
// and only reset() clears it.
TEST(PlayerRecord, DoubleGiftComesFromItsIdAndIsDroppedForTheNextPlayer) {
    auto& pd = PlayerData::instance();
    PlayerController::setPlayerDataByServer(recordRow({{26, "11,4"}}));
    EXPECT_FALSE(pd.isDoubleGift) << "an id is matched whole, not as a part of another";
    PlayerController::setPlayerDataByServer(recordRow({{26, "4,1"}}));
    EXPECT_TRUE(pd.isDoubleGift);
    PlayerController::setPlayerDataByServer(recordRow({{26, ""}}));
    EXPECT_TRUE(pd.isDoubleGift) << "the same player's later record never clears it";

    // These values are set away from their defaults, so that the checks after reset() can tell
    // cleared from never touched.
    pd.magicSummonActivityON = true;
    pd.accumulateDay = 4;
    pd.setUserFriendInvitedCount(3);
    pd.reset();  // back at the title: another player may log in now
    EXPECT_FALSE(pd.isDoubleGift);
    EXPECT_FALSE(pd.magicSummonActivityON);
    EXPECT_EQ(pd.accumulateDay, 0);
    EXPECT_EQ(pd.userFriendInvitedCount(), 0);
    // The next player has another UID and only id 4, so the flag stays off. A flag surviving the
    // reset would show up here.
    PlayerController::setPlayerDataByServer(recordRow({{0, "2000"}, {26, "4"}}));
    EXPECT_FALSE(pd.isDoubleGift);
    EXPECT_EQ(PlayerData::idArr, (std::array<std::string, 3>{"-1", "-1", "-1"}));
}

// Covers the team's power and the rules for owned pets. A pet's UID is padded to three digits, so
// "12" and "012" are the same pet, and a lookup or removal has to use the padded form.
TEST(PlayerRecord, TeamPowerAndOwnedPets) {
    auto& pd = PlayerData::instance();
    pd.level = 5;
    int atks[] = {100, 200, 300, 0};
    for (int i = 0; i < 4; ++i) {
        pd.petsForBattle[static_cast<std::size_t>(i)] = std::make_shared<PetVO>();
        pd.petsForBattle[static_cast<std::size_t>(i)]->atkCurrent = atks[i];
    }
    // The attacks 100, 200, 300 and 0 add up to 600. Times level 5 that is 3000, whose square root
    // is about 54.77, and the fraction is dropped.
    EXPECT_EQ(pd.ATK(), 54);  // int(sqrt(600 x 5))

    auto a = std::make_shared<PetVO>();
    a->setUID("12");
    auto b = std::make_shared<PetVO>();
    b->setUID("012");
    pd.addPetOwn(a);
    pd.addPetOwn(b);
    EXPECT_EQ(pd.bagTotal(), 1) << "the same UID is owned once";
    pd.removePetOwnByUid("999");
    EXPECT_EQ(pd.bagTotal(), 1);
    auto copy = pd.petsOwn();
    copy.clear();
    EXPECT_EQ(pd.bagTotal(), 1) << "petsOwn is a copy";
    // The new mark is put on the pet that was added first. Removing it from the bag also lowers
    // the count of new pets from 2 to 1, so bag and counter stay in step.
    a->newPet = true;
    pd.setPetsNew(2);
    pd.removePetOwnByUid("012");
    EXPECT_EQ(pd.bagTotal(), 0);
    EXPECT_EQ(pd.petsNew(), 1);
    EXPECT_EQ(pd.getPetOwnBuUid("012"), nullptr);
}

// The first collection wins: a second setPetsInCollection() call is ignored, so kind 4 is never
// found. Adding a single kind follows the same rule by id, as "h_003" and "3" both mean 3 and the
// first object stays. A null kind is skipped.
TEST(PlayerRecord, CollectionIsTakenOnlyWhileNoneIsSet) {
    auto& pd = PlayerData::instance();
    EXPECT_TRUE(pd.petsInCollection().empty());
    auto k1 = std::make_shared<PetVO>();
    k1->setID_prefix("3");
    pd.setPetsInCollection({k1});
    auto k2 = std::make_shared<PetVO>();
    k2->setID_prefix("4");
    pd.setPetsInCollection({k2});
    EXPECT_EQ(pd.getPetVOById(3), k1);
    EXPECT_EQ(pd.getPetVOById(4), nullptr);
    auto dup = std::make_shared<PetVO>();
    dup->setID_prefix("h_003");
    pd.addPetVOForCollectionDic(dup);
    pd.addPetVOForCollectionDic(nullptr);
    EXPECT_EQ(pd.petsInCollection().size(), 1u);
    EXPECT_EQ(pd.getPetVOById(3), k1);
}

// Fixture for the tutorial steps. It runs on the virtual clock with a scripted network, and counts
// the Help_Return_COM events in helpReturns.
class StepTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Clock::instance().setVirtual(true);
        // The log is silenced for the test. The sink that was active before is kept in m_sink, so
        // that TearDown can put it back.
        m_sink = rt::setLogSink([](rt::LogLevel, std::string_view, std::string_view) {});
        GlobalManager::instance().dataURL_out = "http://127.0.0.1:8790/vmr/gamedata.py";
        ServerInterfaceManager::instance().setTransportFactory(net.factory());
        AbcDispatcher::addEventListener(ComController_org::instance().Help_Return_COM,
                                        AbcDispatcher::listener([this](const IVOPtr&) { ++helpReturns; }));
    }
    void TearDown() override {
        // The clock moves on by ten minutes while the silent sink is still in place, so nothing
        // logged during that time reaches the real log.
        rt::Clock::instance().advance(10 * 60000);
        rt::setLogSink(m_sink);
    }
    // Decodes the first post on channel i. In these tests a call opens a channel of its own, so i
    // is also the order in which the calls were made. at() throws if there is no such channel or
    // post.
    RpcBatchCodec::Request posted(std::size_t i) {
        return RpcBatchCodec::decodeRequest(net.channels.at(i)->posts.at(0).body);
    }
    // Sends one reply on channel i, wrapped as a batch with a single result. Without a second
    // argument the result is an empty array.
    void answer(std::size_t i, WireValue v = WireValue::array()) {
        net.channels.at(i)->reply(*RpcBatchCodec::encodeReply({std::move(v)}));
    }
    rpctest::ScriptedNet net;
    int helpReturns = 0;
    rt::LogSink m_sink;
};

// Steps end at 9. Step 10 leaves both the step and the help flag as they were, and no channel is
// opened.
TEST_F(StepTest, AboveNineChangesNothingAndSendsNothing) {
    auto& pd = PlayerData::instance();
    // The field is written directly because setStepNO() would already send a report.
    pd._stepNO = 3;
    pd.helpON = true;
    pd.setStepNO(10);
    EXPECT_EQ(pd.stepNO(), 3);
    EXPECT_TRUE(pd.helpON);
    EXPECT_TRUE(net.channels.empty());
}

TEST_F(StepTest, NineReportsAndThenAsksForTheTeam) {
    auto& pd = PlayerData::instance();
    pd._stepNO = 8;
    pd.helpON = true;
    pd.PVPhelpON = true;
    pd.setStepNO(9);
    EXPECT_FALSE(pd.helpON);
    EXPECT_FALSE(pd.PVPhelpON);
    ASSERT_EQ(net.channels.size(), 1u);
    auto r = posted(0);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].name, "finishTutorial");
    // The report carries the old step and then the new one.
    EXPECT_EQ(r.calls[0].args, (WireValue::Array{8, 9}));
    // The request for the team goes out only after the report is answered; until then there is
    // just one channel.
    answer(0, WireValue());
    ASSERT_EQ(net.channels.size(), 2u);
    EXPECT_EQ(posted(1).calls[0].name, "tutorialPetBattlePostion");
    EXPECT_TRUE(posted(1).calls[0].args.empty());
    // Its answer reloads the team.
    answer(1, WireValue::array({40, petRow("5", "77", 120, 0), petRow("9", "78", 90, 3)}));
    // The answer starts with the bag size, 40, and the pet rows follow. The position in a row
    // picks the battle slot, so "77" goes to slot 0 and "78" to slot 3.
    EXPECT_EQ(pd.bagSizeMax, 40);
    ASSERT_NE(pd.petsForBattle[0], nullptr);
    EXPECT_EQ(pd.petsForBattle[0]->UID(), "077");
    EXPECT_EQ(pd.petLeader, pd.petsForBattle[0]);
    EXPECT_TRUE(pd.petsForBattle[3]->isInTeam);
    EXPECT_EQ(helpReturns, 0);
}

// Two steps are set before any answer arrives. The reports still carry the pairs 2, 3 and 3, 4,
// but the answer handler reads the step that is current when it runs, not the one it was sent for.
TEST_F(StepTest, TheAnswerSeesTheStepOfItsArrival) {
    auto& pd = PlayerData::instance();
    pd._stepNO = 2;
    pd.setStepNO(3);
    pd.setStepNO(4);
    EXPECT_TRUE(pd.helpON);
    ASSERT_EQ(net.channels.size(), 2u);
    EXPECT_EQ(posted(0).calls[0].args, (WireValue::Array{2, 3}));
    EXPECT_EQ(posted(1).calls[0].args, (WireValue::Array{3, 4}));
    answer(0);
    EXPECT_EQ(helpReturns, 1) << "the first answer already sees step 4";
    // The same step again and a step 0 are reported too.
    pd.setStepNO(4);
    pd.setStepNO(0);
    // Two more channels make four: the repeated step 4 sits on channel 2 and step 0 on channel 3.
    // Step 0 also turns the help off.
    ASSERT_EQ(net.channels.size(), 4u);
    EXPECT_EQ(posted(3).calls[0].args, (WireValue::Array{4, 0}));
    EXPECT_FALSE(pd.helpON);
}

// The setting is stored as a small JSON text whose value is the string "0" or "1". With no entry
// in the store, photos are shown.
TEST(FacebookPhotos, SettingIsReadOnceFoundAndWrittenOnChange) {
    auto store = std::make_shared<rt::MemoryDeviceStore>();
    rt::DeviceStore::setCurrent(store);
    auto& pd = PlayerData::instance();
    EXPECT_TRUE(pd.isShowFBImg()) << "no entry: shown";
    pd.setIsShowFBImg(false);
    EXPECT_EQ(store->getString("globalShowFBImg").value_or(""), R"({"isShow":"0"})");
    // The stored text is replaced directly to make a write visible. Setting the same value again
    // must leave this text in place, and reading the setting must still give false from memory.
    ASSERT_TRUE(store->setString("globalShowFBImg", "changed behind our back"));
    pd.setIsShowFBImg(false);
    EXPECT_EQ(store->getString("globalShowFBImg").value_or(""), "changed behind our back") << "no change, no write";
    EXPECT_FALSE(pd.isShowFBImg());
    pd.setIsShowFBImg(true);
    EXPECT_EQ(store->getString("globalShowFBImg").value_or(""), R"({"isShow":"1"})");
    EXPECT_EQ(PlayerData::getFBUrlByID("42"),
              std::string(PlayerData::FB_GRAPH_HOST) + "/42/picture?width=72&height=72");
}

// A kit that answers "null" to every question, counting them.
class NullKit : public rt::NativeExtension {
public:
    nlohmann::json call(std::string_view function, const nlohmann::json&) override {
        ++asked[std::string(function)];
        // This is the text "null", not a JSON null, so it arrives as an ordinary string and
        // PlayerData has to recognise it as no answer.
        return "null";
    }
    std::map<std::string, int> asked;
};

// PlayerData replaces the "null" text with a default: a fixed type and version, the configured
// debug id for the device UID, and an empty string for the other four. The raw getter still hands
// out "null".
TEST(DeviceIdentity, AKitThatKnowsNothingGivesTheDefaults) {
    auto kit = std::make_shared<NullKit>();
    rt::ExtensionRegistry::install("com.ostrel.gameskit", kit);
    GlobalManager::instance().debugDevice = std::string(48, 'a');
    EXPECT_EQ(PlayerData::DeviceType(), "ipad");
    EXPECT_EQ(PlayerData::DeviceVersion(), "ios 5.0.1");
    EXPECT_EQ(PlayerData::DeviceUID(), std::string(48, 'a'));
    for (const auto& v : {PlayerData::UDID(), PlayerData::ADID(), PlayerData::IP(), PlayerData::MAC()})
        EXPECT_EQ(v, "");
    EXPECT_EQ(OstrelGamesKitDeviceInfo::getDeviceType(), "null");
    EXPECT_EQ(kit->asked["GamesKitOSTREL_getDeviceType"], 1) << "a cached getter asks once";
    OstrelGamesKitDeviceInfo::getADID();
    OstrelGamesKitDeviceInfo::getADID();
    // The three questions are the one made through PlayerData::ADID() in the loop above and the
    // two direct calls here.
    EXPECT_EQ(kit->asked["GamesKitOSTREL_getADID"], 3) << "getADID asks every time";
}

TEST(DeviceIdentity, TheKitsPerInstallIdWinsOverTheConfiguredDebugId) {
    // The stand-in kit: a random per-install id kept in its data dir.
    const auto dir = std::filesystem::temp_directory_path() / ("velmora_identity_" + std::to_string(::getpid()));
    // The folder name contains the process id, so test runs going on at the same time do not share
    // an install id.
    rt::DeviceKit::configure(dir, "Linux", "pc");
    // The debug id has the same length as a real one, 48 characters, so the size check alone could
    // not tell them apart; the inequality below does.
    GlobalManager::instance().debugDevice = std::string(48, 'a');
    const std::string id = PlayerData::DeviceUID();
    EXPECT_EQ(id.size(), 48u);
    EXPECT_NE(id, std::string(48, 'a'));
    EXPECT_EQ(id, OstrelGamesKitDeviceInfo::getUUID2());
    EXPECT_EQ(PlayerData::DeviceType(), "linux") << "lower-cased";
    std::filesystem::remove_all(dir);
}

// A missing extension looks the same as a kit that knows nothing: the getters answer with the text
// "null", and PlayerData turns that into its defaults.
TEST(DeviceIdentity, WithoutTheKitEveryGetterAnswersNull) {
    rt::ExtensionRegistry::uninstall("com.ostrel.gameskit");
    EXPECT_EQ(OstrelGamesKitDeviceInfo::getDeviceType(), "null");
    EXPECT_EQ(OstrelGamesKitDeviceInfo::getIP(), "null");
    EXPECT_EQ(PlayerData::DeviceType(), "ipad");
    EXPECT_EQ(PlayerData::UDID(), "");
}

}  // namespace
