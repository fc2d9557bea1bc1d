// The saved battle: a stage battle stored at the app's exit comes back at the next start where it
// stood; nothing is stored in the tutorial or the arena, and an entry that does not read whole is
// not restored.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "game/battle/BattleRandom.hpp"
#include "game/battle/BoutNumSP.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/battle/MonsterCell.hpp"
#include "game/battle/PlayerPetCell.hpp"
#include "game/battle/RestoreBattle.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/data/vo/FriendVO.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/battle/BattleScreenStage.hpp"
#include "org/module/ui/battle/pannel/PlayerHP_PN.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "rt/store/MemoryDeviceStore.hpp"

using namespace velmora;
using velmora::testing::BattleScreenStage;

namespace {

// Two lifetimes matter here: the device store lasts for the whole test, while the world is thrown
// away and rebuilt by restart(), so only what went through the store can carry a battle across. A
// test opens a battle, waits until it has settled, saves, restarts, sets the login's part of
// PlayerData by hand and then calls open(nullptr).
class SavedBattle : public ::testing::Test {
protected:
    std::shared_ptr<rt::MemoryDeviceStore> store = std::make_shared<rt::MemoryDeviceStore>();
    std::unique_ptr<BattleScreenStage> world;

    void SetUp() override {
        rt::DeviceStore::setCurrent(store);
        PlayerData::UID = "p-42";
        world = std::make_unique<BattleScreenStage>();
    }
    void TearDown() override {
        // The world goes while this store is still installed, so anything its teardown stores or
        // removes stays within this test.
        world.reset();
        rt::DeviceStore::setCurrent(nullptr);
    }
    static BattleController& ctrl() { return BattleController::instance(); }
    static int state() { return BattleState::currState(); }
    // One half still sliding is enough to count as moving. With no curtain object the answer is
    // false, not a null dereference.
    static bool curtainMoving() {
        auto& c = ctrl().boutNumSP;
        return c && (rt::Tween::isTweening(c->leftHalf().get()) || rt::Tween::isTweening(c->rightHalf().get()));
    }
    // Tests the condition before each frame, so one that already holds costs no frame, and once
    // more after the last. A timeout only returns false, so callers have to assert the result.
    bool until(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world->frames(1);
        }
        return done();
    }
    // The state alone is not enough: the curtain's tweens may still be running when input is
    // already awaited, and both must be done before a test touches the battle.
    bool settled() {
        return until([] { return state() == BattleState::WAITING_FOR_INPUT && !curtainMoving(); });
    }
    // Opens the battle screen as the screen manager does: with a battle record, or none for a restore.
    void open(const std::shared_ptr<BattleVO>& battle) {
        // The same seed at every opening keeps the random draws repeatable from run to run.
        BattleRandom::seed(5);
        // Set before the screen is updated, since a null record here is what sends the screen to
        // the stored entry.
        ctrl().battleData = battle;
        world->arrive();
        world->screen->updata(nullptr);
    }
    // The app goes away with its stored entry; a new process starts on the same device.
    void restart() {
        // Copied out before the old world is torn down and written back once the new one stands,
        // so whatever either does to the key, the next start finds the entry as the exit left it.
        auto kept = store->getString(RestoreBattle::storeKey());
        // Reset separately because a plain assignment would build the new world before destroying
        // the old one, and the two would share the singletons for a moment.
        world.reset();
        world = std::make_unique<BattleScreenStage>();
        if (kept) {
            ASSERT_TRUE(store->setString(RestoreBattle::storeKey(), *kept));
        }
    }
    // Three bouts of two monsters; the first monster of bout 2 carries an egg and a coin bag,
    // the second only a coin bag.
    static std::shared_ptr<BattleVO> threeBouts() {
        auto b = BattleScreenStage::battle(3);
        b->key = "k-7";
        b->colorType = "110111";
        b->isVerify = true;
        auto& m = b->bouts[1]->monsters;
        m[0]->dropGoods(MonsterVO::DROP_PET, 12);
        m[0]->eggsytle = "egg_1";
        m[0]->dropGoods(MonsterVO::DROP_MONEY, 30);
        m[1]->dropGoods(MonsterVO::DROP_MONEY, 40);
        return b;
    }
    // Counts by place in the controller's current list, which shrinks as monsters die; a cell's
    // own index field is its position in the bout. An i past the list throws.
    static MonsterCell& cell(int i) { return *ctrl().monsterCellArr.at(static_cast<std::size_t>(i)); }
};

TEST_F(SavedBattle, BattleSavedMidBoutComesBackWithItsBoutMonstersTeamBoardAndCounters) {
    auto battle = threeBouts();
    // Bouts count from 0, so this is the second of three, the one whose monsters carry goods.
    battle->currBout = 1;
    // The team fights as owned pets t0 .. t4.
    auto& team = PlayerData::instance().petsForBattle;
    std::vector<std::string> uids;
    for (int i = 0; i < 5; ++i) {
        team[i]->setUID("t" + std::to_string(i));
        PlayerData::instance().addPetOwn(team[i]);
        // Kept as plain strings, so the order the team fought in can still be compared after the
        // restart.
        uids.push_back(team[i]->UID());
    }
    open(battle);
    ASSERT_TRUE(settled());
    auto& pd = PlayerData::instance();
    pd.mercenary = std::make_shared<FriendVO>();
    ASSERT_TRUE(pd.isInBattle);
    ASSERT_EQ(ctrl().battleNum, 1);

    // Mid-bout: the first monster is poisoned and its defence broken, the second was killed.
    cell(0).setCurrHP(333);
    cell(0).setCd(1);
    cell(0).poisonHurt = 25;
    cell(0).setIsPoison(true);
    cell(0).breakDefValue = 0.25;
    cell(0).setIsBreakDef(true);
    cell(0).setBreakDefBout(1);
    // Zero HP alone leaves the cell in the list; clearDieMonster() takes it out, so the save sees
    // one monster in a bout of two.
    cell(1).setCurrHP(0);
    ctrl().clearDieMonster();
    ASSERT_EQ(ctrl().monsterCellArr.size(), 1u);
    const int total = ctrl().totalHP();
    // Multiplies before the integer division, and the checks below repeat the same expression so
    // that the rounding agrees: a total of 1000 would give 7000 / 12 = 583.
    ctrl().setCurrHP(total * 7 / 12);
    ctrl().setDefend(0.5, 2);
    ctrl().petHeadArr.at(2)->setBoutNum(3);
    ctrl().addGoldGotten(55);
    const auto board = ctrl().board->getChessBlock();

    PlayerController::instance().onExiting();
    ASSERT_TRUE(store->getString(RestoreBattle::storeKey()).has_value());

    ASSERT_NO_FATAL_FAILURE(restart());
    auto& pd2 = PlayerData::instance();
    pd2.isInBattle = true;
    // The login loads the same pets, but in another order.
    BattleScreenStage::battle(3);
    for (int i = 0; i < 5; ++i) {
        auto& pet = pd2.petsForBattle[i];
        pet->setUID("t" + std::to_string(i));
        pd2.addPetOwn(pet);
    }
    // The slots now hold t4 down to t0. A restore that kept the login's order would put t4 in slot
    // 0 and fail the comparison with uids.
    std::reverse(pd2.petsForBattle.begin(), pd2.petsForBattle.end());
    ASSERT_TRUE(PlayerController::hasSavedBattle());
    open(nullptr);
    ASSERT_TRUE(settled());

    ASSERT_TRUE(ctrl().battleData);
    EXPECT_EQ(ctrl().battleNum, 1);
    EXPECT_EQ(ctrl().battleData->key, "k-7");
    EXPECT_EQ(ctrl().battleData->colorType, "110111");
    EXPECT_TRUE(ctrl().battleData->isVerify);
    // The bout's record lists two monsters, so a second cell here would mean that the killed one
    // had come back.
    ASSERT_EQ(ctrl().monsterCellArr.size(), 1u);
    EXPECT_EQ(cell(0).index, 0);
    EXPECT_EQ(cell(0).currHP(), 333);
    EXPECT_EQ(cell(0).cd(), 1);
    EXPECT_TRUE(cell(0).isPoison());
    EXPECT_EQ(cell(0).poisonHurt, 25);
    EXPECT_TRUE(cell(0).isBreakDef());
    EXPECT_DOUBLE_EQ(cell(0).breakDefValue, 0.25);
    EXPECT_EQ(cell(0).breakDefBout(), 1);
    EXPECT_EQ(ctrl().totalHP(), total);
    EXPECT_EQ(ctrl().currHP(), total * 7 / 12);
    EXPECT_EQ(world->screen->Txt_HP_SH->text(), std::to_string(total * 7 / 12) + "/" + std::to_string(total));
    EXPECT_TRUE(ctrl().isDefend());
    EXPECT_DOUBLE_EQ(ctrl().defendFactor(), 0.5);
    EXPECT_EQ(ctrl().defendBout(), 2);
    EXPECT_EQ(ctrl().petHeadArr.at(2)->boutNum(), 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pd2.petsForBattle[i]->UID(), uids[i]) << "the team as it fought";
        EXPECT_EQ(ctrl().petHeadArr.at(i)->petVO()->UID(), uids[i]);
    }
    EXPECT_EQ(ctrl().goldGotten(), 55);
    EXPECT_EQ(world->screen->goldGotten->num(), 55);
    EXPECT_EQ(ctrl().board->getChessBlock(), board);
    // The killed monster's coin bag, not yet collected, lies again.
    EXPECT_EQ(EffectLayer::instance()->goods.size(), 1u);
    EXPECT_TRUE(pd2.isInBattle);

    // The battle goes on from there and its end drops the entry.
    ctrl().gotoMap();
    EXPECT_FALSE(store->getString(RestoreBattle::storeKey()).has_value());
}

// Covers the short span in which the bout number has already moved on but the curtain is still
// sliding. An entry saved then must bring back the new bout with both monsters at full HP, not the
// beaten ones.
TEST_F(SavedBattle, BattleSavedWhileTheCurtainClosesKeepsTheNewBoutWhole) {
    open(threeBouts());
    ASSERT_TRUE(settled());
    for (auto& c : ctrl().monsterCellArr) {
        c->hurt(1000000, 0);
        c->effects.push_back(0);
    }
    // Every monster has already taken a fatal hit, so the controller's own steps from this state
    // clear the bout and move on to the next.
    BattleState::setCurrState(BattleState::ATTACK_MONSTERS);
    ASSERT_TRUE(until([] { return ctrl().battleNum == 1 && curtainMoving(); }));
    ctrl().saveBattle();

    ASSERT_NO_FATAL_FAILURE(restart());
    PlayerData::instance().isInBattle = true;
    // Called for the team it loads into PlayerData; the returned record is dropped, because the
    // battle must come from the store.
    BattleScreenStage::battle(3);
    open(nullptr);
    ASSERT_TRUE(settled());
    EXPECT_EQ(ctrl().battleNum, 1);
    ASSERT_EQ(ctrl().monsterCellArr.size(), 2u);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(cell(i).currHP(), 900) << i;
}

// One flag is raised at a time in a battle that could otherwise be saved, so each missing entry is
// down to that flag alone.
TEST_F(SavedBattle, NothingIsSavedInTheTutorialOrTheArena) {
    open(threeBouts());
    ASSERT_TRUE(settled());
    PlayerData::instance().helpON = true;
    PlayerController::instance().onExiting();
    EXPECT_FALSE(store->getString(RestoreBattle::storeKey()).has_value());
    PlayerData::instance().helpON = false;
    ctrl().isPVP = true;
    ctrl().saveBattle();
    EXPECT_FALSE(store->getString(RestoreBattle::storeKey()).has_value());
    ctrl().isPVP = false;
}

TEST_F(SavedBattle, OnlyAWholeEntryWithItsBoutAndPositionsInRangeIsRestored) {
    open(threeBouts());
    ASSERT_TRUE(settled());
    ctrl().saveBattle();
    const auto good = nlohmann::json::parse(*store->getString(RestoreBattle::storeKey()));
    // The untouched entry has to read first; otherwise the refusals below would prove nothing
    // about the field each case spoils.
    ASSERT_TRUE(RestoreBattle::readSaved().has_value());

    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
    };
    // Each case breaks one rule. With three bouts currBout may be 0 to 2, so 3 is just past the
    // end; with two monsters in the bout an index may be 0 or 1, so 2 is. Erasing one row leaves
    // the board a row short.
    const Case cases[] = {
        {"bout past the record", [](nlohmann::json& j) { j["battleVO"]["currBout"] = 3; }},
        {"negative bout", [](nlohmann::json& j) { j["battleVO"]["currBout"] = -1; }},
        {"monster position past the bout", [](nlohmann::json& j) { j["boutMonsters"][0]["index"] = 2; }},
        {"no board", [](nlohmann::json& j) { j.erase("chess"); }},
        {"board of four rows", [](nlohmann::json& j) { j["chess"].erase(0); }},
        {"no team HP", [](nlohmann::json& j) { j["battleInfo"].erase("currHP"); }},
        {"no bouts", [](nlohmann::json& j) { j["battleVO"]["bouts"] = nlohmann::json::array(); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that the damage does not add up.
        nlohmann::json j = good;
        c.spoil(j);
        ASSERT_TRUE(store->setString(RestoreBattle::storeKey(), j.dump()));
        EXPECT_FALSE(RestoreBattle::readSaved().has_value()) << c.what;
        EXPECT_FALSE(PlayerController::hasSavedBattle()) << c.what;
    }
    // The text stops inside an array, so it is not JSON at all. The reader has to answer with an
    // empty optional; an exception would fail the test.
    ASSERT_TRUE(store->setString(RestoreBattle::storeKey(), "{\"battleVO\": {\"bouts\": [")) ;
    EXPECT_FALSE(RestoreBattle::readSaved().has_value()) << "cut text";
}

TEST_F(SavedBattle, ALoginThatFindsTheFlagWithoutAWholeEntryLandsOnTheHomeScreen) {
    struct Case {
        const char* what;
        // nullopt means that the key is absent, which is a different case from a key holding
        // unusable text.
        std::optional<std::string> entry;
    };
    const Case cases[] = {{"no entry", std::nullopt}, {"empty entry", ""}, {"not JSON", "{\"battleVO\": ["}};
    // The login's tutorial step: the tutorial is over (step 9).
    const WireValue reply = WireValue::array({WireValue(0), WireValue::array({WireValue(9)})});
    for (const Case& c : cases) {
        if (c.entry) {
            ASSERT_TRUE(store->setString(RestoreBattle::storeKey(), *c.entry));
        } else {
            (void)store->remove(RestoreBattle::storeKey());
        }
        // The flag and the current pop-up are set again for each case, because the case before
        // leaves them at the expected values and a login step that did nothing would then pass.
        PlayerData::instance().isInBattle = true;
        PopUpManager::instance().currPop.clear();
        PlayerController::getTutorialStep(reply);
        EXPECT_FALSE(PlayerData::instance().isInBattle) << c.what;
        EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Home_Page_POP) << c.what;
    }

    // The battle screen opened for a restore that finds nothing whole starts nothing and goes home.
    ASSERT_TRUE(store->setString(RestoreBattle::storeKey(), "{\"battleVO\": 7}"));
    PlayerData::instance().isInBattle = true;
    PopUpManager::instance().currPop.clear();
    open(nullptr);
    world->frames(2);
    EXPECT_FALSE(ctrl().battleData);
    EXPECT_FALSE(PlayerData::instance().isInBattle);
    // The unusable entry is removed as well, so the next start does not find it again.
    EXPECT_FALSE(store->getString(RestoreBattle::storeKey()).has_value());
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Home_Page_POP);
}

}  // namespace
