// The battle's flow on the shipped battle screen: the monsters' strike under the stance, the end of
// a bout with its drops and the curtain, the win, the battle-end reply slot by slot, defeat and the
// surrender.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "game/battle/BattleRandom.hpp"
#include "game/battle/BoutNumSP.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/battle/GameOver.hpp"
#include "game/battle/MonsterCell.hpp"
#include "game/controller/ChatBubble_CP.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/controller/help/HelpController.hpp"
#include "game/data/BattleStoryData.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/vo/BattleResultVO.hpp"
#include "org/data/enum/LeaderSkillType.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/BattleStoryManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/manager/SoundType.hpp"
#include "org/module/ui/battle/BattleScreenStage.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"

using namespace velmora;
using velmora::testing::BattleScreenStage;

namespace {

// Runs the battle controller frame by frame on battles built in memory and checks state, HP,
// drops, music and pop-ups. A test calls begin, which binds a battle and waits for the first
// input, then moves the state on with killAll, monsterPhase or a tap and steps frames with until.
// The battle-end reply is handed straight to battleEndCallBack, so its reading needs no server.
// The controller, the player data and the managers are singletons: a test that begins several
// battles clears or leaves each one before the next, and shared flags are put back at the end.
class Flow : public ::testing::Test {
protected:
    BattleScreenStage world;

    static BattleController& ctrl() { return BattleController::instance(); }
    static int state() { return BattleState::currState(); }
    Battle_POP& screen() { return *world.screen; }

    void SetUp() override { SoundManager::instance().switchAudio(true); }

    // Frames until the predicate holds; false after the limit.
    bool until(const std::function<bool()>& done, int limit = 3000) {
        // The predicate is asked before each frame and once more after the last, so a condition
        // that already holds costs no frame and one that comes true in the final frame still
        // counts.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.frames(1);
        }
        return done();
    }
    bool untilState(int wanted, int limit = 3000) {
        return until([wanted] { return state() == wanted; }, limit);
    }
    static bool curtainMoving() {
        auto& c = ctrl().boutNumSP;
        // Before the curtain exists this is false, so a caller has to check the state as well to
        // know that the battle has started.
        return c && (rt::Tween::isTweening(c->leftHalf().get()) || rt::Tween::isTweening(c->rightHalf().get()));
    }
    // Binds the screen and starts the battle as the screen manager does; waits for the first input.
    void begin(const std::shared_ptr<BattleVO>& battle) {
        // The same seed before every battle gives the same random draws on each run.
        BattleRandom::seed(3);
        // The controller outlives a test, so a board from an earlier battle may still be there;
        // its pieces go before the new battle starts.
        if (ctrl().board) ctrl().board->clearChess();
        ctrl().battleData = battle;
        world.arrive();
        screen().updata(nullptr);
        ASSERT_TRUE(until([] { return state() == BattleState::WAITING_FOR_INPUT && !curtainMoving(); }));
    }
    // Every monster of the bout takes a deadly hit that lands in the next frames.
    static void killAll() {
        for (auto& c : ctrl().monsterCellArr) {
            c->hurt(1000000, 0);
            c->effects.push_back(0);
        }
        // The state changes last, so that every cell already has its hit when the next frame runs
        // the attack.
        BattleState::setCurrState(BattleState::ATTACK_MONSTERS);
    }
    // One monster phase: the turn ends without a combo and the monsters count down and strike.
    void monsterPhase() {
        ctrl().playerAttackComplete();
        // untilState looks at the state before it runs a frame. This wait only works because
        // playerAttackComplete has already left WAITING_FOR_INPUT when it returns; otherwise it
        // would end at once and the HP would be read before the blow.
        ASSERT_TRUE(untilState(BattleState::WAITING_FOR_INPUT, 200)) << "state " << state();
    }
    // One monster of the given attack that strikes every turn.
    static std::shared_ptr<BattleVO> oneBout(std::vector<int> attacks) {
        auto b = BattleScreenStage::battle(1);
        auto& monsters = b->bouts[0]->monsters;
        // resize fills the new places with the same shared pointer as the first monster. The loop
        // below gives each place its own copy, or setting one monster's attack would change them
        // all. The base battle must bring at least one monster to copy from.
        monsters.resize(attacks.size(), monsters.front());
        for (std::size_t i = 0; i < attacks.size(); ++i) {
            auto m = std::make_shared<MonsterVO>(*monsters[0]);
            m->setId(std::to_string(i + 1));
            m->atk = attacks[i];
            // A countdown of 1 makes the monster due in the very next phase.
            m->cd = 1;
            m->hp = 100000;
            monsters[i] = m;
        }
        b->key = "key-1";
        return b;
    }
};

}  // namespace

TEST_F(Flow, StanceHalvesTheBlowsOfTheNextThreeMonsterPhasesAndTheFourthIsWhole) {
    struct Case {
        int attack;
        int stanceBlow;
    };
    // The two attacks show that half a point is cut off, not rounded: 101 * 0.5 = 50.5 gives 50
    // and 99 * 0.5 = 49.5 gives 49. Rounding up at the half would give 51 and 50.
    for (const Case& c : {Case{101, 50}, Case{99, 49}}) {
        begin(oneBout({c.attack}));
        ctrl().setDefend(0.5, 3);
        EXPECT_TRUE(ctrl().isDefend());
        const int total = ctrl().totalHP();
        std::vector<int> blows;
        // Five phases are one more than needed to see the stance end: three halved blows, then two
        // whole ones, so the factor must stay at 1 once it is back.
        for (int phase = 0; phase < 5; ++phase) {
            const int before = ctrl().currHP();
            ASSERT_NO_FATAL_FAILURE(monsterPhase());
            blows.push_back(before - ctrl().currHP());
        }
        EXPECT_EQ(blows, (std::vector<int>{c.stanceBlow, c.stanceBlow, c.stanceBlow, c.attack, c.attack}))
            << c.attack;
        EXPECT_FALSE(ctrl().isDefend());
        EXPECT_DOUBLE_EQ(ctrl().defendFactor(), 1);
        // For the attack of 101 the loss is 3 * 50 + 2 * 101 = 352, for 99 it is 3 * 49 + 2 * 99 =
        // 345.
        EXPECT_EQ(ctrl().currHP(), total - 3 * c.stanceBlow - 2 * c.attack);
        ctrl().clearBattle();
    }
}

TEST_F(Flow, TwoDueMonstersStrikeAsOneBlowAndAPhaseWithoutStrikersLeavesTheHp) {
    begin(oneBout({30, 45}));
    const int total = ctrl().totalHP();
    // The count goes 3, 2, 1 and the second monster is due in the third phase. The blows are
    // therefore 30, 30 and 30 + 45 = 75, which adds up to 135.
    ctrl().monsterCellArr[1]->setCd(3);  // waits two more turns
    ASSERT_NO_FATAL_FAILURE(monsterPhase());
    EXPECT_EQ(ctrl().currHP(), total - 30);
    ASSERT_NO_FATAL_FAILURE(monsterPhase());
    EXPECT_EQ(ctrl().currHP(), total - 60);
    ASSERT_NO_FATAL_FAILURE(monsterPhase());
    EXPECT_EQ(ctrl().currHP(), total - 60 - 75) << "both due: one blow of their sum";
    // A monster whose countdown passed 0 never becomes due by itself.
    for (auto& c : ctrl().monsterCellArr) c->setCd(-1);
    // With both countdowns below 0 nobody strikes, and the phase must still come back to the input
    // state by itself, or monsterPhase would run into its limit.
    ASSERT_NO_FATAL_FAILURE(monsterPhase());
    EXPECT_EQ(ctrl().currHP(), total - 135);
}

TEST_F(Flow, ProtectKindIsChosenFromTheHpBeforeTheBlow) {
    begin(oneBout({10}));
    const int total = ctrl().totalHP();
    // Both limits include their own value: a share of 0.7 still gets PROTECT_HP_7, 0.69 falls to
    // PROTECT_HP_5 and 0.49 gets nothing. A blow counts as deadly from the exact HP upwards, so
    // blowOverHp 0 protects, while -1 would leave one HP and gives kind 0.
    struct Case {
        double share;  // HP before the blow, as a share of the total
        int blowOverHp;
        int kind;
    } cases[] = {
        {0.7, 100, LeaderSkillType::PROTECT_HP_7}, {0.69, 100, LeaderSkillType::PROTECT_HP_5},
        {0.5, 1, LeaderSkillType::PROTECT_HP_5},   {0.49, 100, 0},
        {1.0, 0, LeaderSkillType::PROTECT_HP_7},   {1.0, -1, 0},
    };
    for (const Case& c : cases) {
        // Adding 0.5 before the cast rounds to the nearest HP. With a total of 1001, a share of
        // 0.7 is 700.7 and becomes 701; cut off to 700 it would lie under the limit the case is
        // meant to meet.
        const int hp = static_cast<int>(total * c.share + 0.5);
        EXPECT_EQ(ctrl().protectKindFor(hp, hp + c.blowOverHp), c.kind) << c.share << " " << c.blowOverHp;
    }
}

TEST_F(Flow, BoutEndCollectsEggsAndCoinsThenTheCurtainBringsTheBossBout) {
    auto b = BattleScreenStage::battle(2);
    auto& first = b->bouts[0]->monsters;
    first[0]->coin = 10;
    first[1]->coin = 5;
    first[0]->dropPetID = 7;
    first[0]->eggsytle = "egg_1";
    first[1]->dropPetID = 8;
    first[1]->eggsytle = "egg_2";
    // This coin drop comes on top of the coin value above: two eggs and one coin pile make the
    // three goods counted on the layer later.
    first[1]->dropCoin = 50;
    begin(b);
    EXPECT_EQ(SoundManager::instance().currentBGM(), SoundType::bgmBattle);
    killAll();
    // By now the monsters are dead but the drops still lie on the layer, so the egg counter is at
    // 0 and the gold counter has only the coins of the kills, 10 + 5.
    ASSERT_TRUE(untilState(BattleState::REMOVE_DROP_WAIT));
    auto& layer = *EffectLayer::instance();
    EXPECT_EQ(layer.goods.size(), 3u);
    EXPECT_EQ(screen().petGotten->num(), 0);
    EXPECT_EQ(screen().goldGotten->num(), 15) << "each monster's coin as it dies";
    ASSERT_TRUE(untilState(BattleState::CHECK_NEXT_BOUT, 40)) << "the drops arrive after 0.5 s";
    EXPECT_EQ(screen().petGotten->num(), 2);
    EXPECT_EQ(screen().goldGotten->num(), 65);
    // The controller's own count keeps the 15 from the kills. The dropped 50 is added only to the
    // counter on the screen, which reads 15 + 50 = 65.
    EXPECT_EQ(ctrl().goldGotten(), 15);
    EXPECT_TRUE(layer.goods.empty());

    // One frame is enough for CHECK_NEXT_BOUT to move on to the next bout.
    world.frames(1);
    // The curtain announces the last bout: the boss banner and the boss music at once.
    EXPECT_EQ(state(), BattleState::WAITING);
    // battleNum counts from 0 and the curtain's number from 1, so the second bout is 1 here and 2
    // there.
    EXPECT_EQ(ctrl().battleNum, 1);
    EXPECT_EQ(ctrl().boutNumSP->currBout(), 2);
    EXPECT_EQ(SoundManager::instance().currentBGM(), SoundType::bgmBoss);
    EXPECT_EQ(ctrl().boutNumSP->parent(), screen().cloth_DB.get());
    ASSERT_TRUE(untilState(BattleState::ENTER_NEXT_BOUT, 40));
    // This frame handles ENTER_NEXT_BOUT: it puts the second bout's monsters in place and goes to
    // WAITING until the curtain is out of the way.
    world.frames(1);
    ASSERT_EQ(ctrl().monsterCellArr.size(), 2u);
    EXPECT_EQ(ctrl().monsterCellArr[0]->monster(), b->bouts[1]->monsters[0]);
    EXPECT_EQ(state(), BattleState::WAITING);
    ASSERT_TRUE(untilState(BattleState::WAITING_FOR_INPUT, 60));
    EXPECT_EQ(ctrl().boutNumSP->parent(), nullptr);
}

TEST_F(Flow, ABoutWithoutDropsGoesStraightToTheNextBoutCheck) {
    // Three bouts are the fewest that have one which is neither the first nor the last.
    begin(BattleScreenStage::battle(3));
    killAll();
    ASSERT_TRUE(untilState(BattleState::CHECK_NEXT_BOUT));
    world.frames(1);
    // Bout 2 of 3 is not the boss bout: the battle music stays.
    EXPECT_EQ(ctrl().boutNumSP->currBout(), 2);
    EXPECT_EQ(SoundManager::instance().currentBGM(), SoundType::bgmBattle);
}

TEST_F(Flow, TheWinWaitsForATapAndKeepsTheBattleMarkedUntilTheReply) {
    auto b = BattleScreenStage::battle(1);
    b->key = "k-win";
    begin(b);
    ASSERT_TRUE(PlayerData::instance().isInBattle);
    killAll();
    ASSERT_TRUE(until([] { return ctrl().endTapArmed(); }, 400)) << "the tap after the clear banner";
    EXPECT_EQ(state(), BattleState::WAITING);
    EXPECT_TRUE(PlayerData::instance().isInBattle) << "an exit now still keeps the battle";
    // The curtain closed and stays closed.
    EXPECT_FALSE(curtainMoving());
    // A curtain at rest could also be an open one; the left half at y 0 shows that it is shut.
    EXPECT_DOUBLE_EQ(ctrl().boutNumSP->leftHalf()->y(), 0);

    // A hidden loop takes the tap away and gives it back.
    ctrl().hideListener(true);
    EXPECT_FALSE(ctrl().endTapArmed());
    ctrl().hideListener(false);
    EXPECT_TRUE(ctrl().endTapArmed());
}

TEST_F(Flow, TheBattleEndReplyIsReadSlotBySlot) {
    int uid = 0;
    // The counter is captured by reference and runs on through all cases, so no two rows carry the
    // same uid.
    auto row = [&uid](int kind) {
        return WireValue::array({std::to_string(kind), "uid-" + std::to_string(++uid), 0, 1, 100, 300, 50, 0, 1, 1, -1,
                                 0, 0});
    };
    struct Case {
        const char* name;
        std::vector<int> pets;
        bool lastSlot;
        int lastValue;
    } cases[] = {
        {"no pets, no last slot", {}, false, 0},
        {"no pets, befriended", {}, true, 1},
        {"two pets, no last slot", {21, 22}, false, 0},
        {"two pets, not befriended", {21, 22}, true, 0},
    };
    for (const Case& c : cases) {
        auto b = BattleScreenStage::battle(1);
        // Chosen to differ from the 999 in the reply's second slot, so that the result shows which
        // of the two was taken.
        b->experience = 77;
        b->areaName = "Area";
        b->levelName = "Level";
        begin(b);
        auto& pd = PlayerData::instance();
        // The starting values make the gains visible: the stamina limit goes from 50 to 52, a gain
        // of 2, and the friend points from 10 to 25, a gain of 15. The reply's friend limit of 29
        // is under the 30 set here, so the limit stays and the gain is 0.
        pd.staminaMax = 50;
        pd.friendPoint = 10;
        FriendData::instance().setFriendMax(30);
        // The pets won in one case are still owned in the next, so the check compares with the
        // count taken here.
        const std::size_t petsBefore = pd.petsOwn().size();
        // The third slot holds the number of pet rows that follow, and all later slots move along
        // with it. The list with 40 and 60 is at index 3 without pets and at index 5 with two, so
        // reading by a constant index would fail in half of the cases.
        WireValue reply = WireValue::array({WireValue::array({120}), WireValue::array({999}),
                                            WireValue::array({static_cast<int>(c.pets.size())})});
        for (int kind : c.pets) reply.push(row(kind));
        reply.push(WireValue::array({40, 60}));
        reply.push(1);
        reply.push(5);
        reply.push(52);
        reply.push(29);  // not above the current friend limit
        reply.push(WireValue::array({31, 32}));
        reply.push(25);
        // The last slot may be missing altogether, which has to read as not befriended, the same
        // as a 0.
        if (c.lastSlot) reply.push(c.lastValue);
        ctrl().battleEndCallBack(reply);

        auto result = ctrl().lastResult();
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->money, 120) << c.name;
        EXPECT_EQ(result->experience, 77) << c.name << ": the battle's own experience";
        ASSERT_EQ(result->rewardPets.size(), c.pets.size()) << c.name;
        for (std::size_t i = 0; i < c.pets.size(); ++i) {
            EXPECT_EQ(result->rewardPets[i]->id, c.pets[i]) << c.name;
            EXPECT_TRUE(result->rewardPets[i]->newPet) << c.name;
        }
        EXPECT_EQ(pd.petsOwn().size(), petsBefore + c.pets.size()) << c.name;
        EXPECT_EQ(result->upgradeExpArr, (std::vector<int>{40, 60})) << c.name;
        EXPECT_TRUE(result->firstPass) << c.name;
        EXPECT_EQ(result->diamond, 5) << c.name;
        EXPECT_EQ(pd.staminaMax, 52) << c.name;
        EXPECT_EQ(result->staminaMaxAdd, 2) << c.name;
        EXPECT_EQ(FriendData::instance().friendMax(), 30) << c.name;
        EXPECT_EQ(result->frindMaxAdd, 0) << c.name;
        EXPECT_EQ(pd.friendPoint, 25) << c.name;
        EXPECT_EQ(result->frindPointAdd, 15) << c.name;
        EXPECT_EQ(result->isAddFriend, c.lastSlot && c.lastValue == 1) << c.name;
        EXPECT_EQ(result->areaName, "Area") << c.name;
        EXPECT_EQ(result->levelName, "Level") << c.name;
        // The battle is over: cleared, the curtain gone, the counters back at 0.
        EXPECT_EQ(ctrl().battleData, nullptr) << c.name;
        EXPECT_FALSE(pd.isInBattle) << c.name;
        EXPECT_EQ(ctrl().boutNumSP->parent(), nullptr) << c.name;
        EXPECT_EQ(screen().goldGotten->num(), 0) << c.name;
        world.leave();
    }
}

TEST_F(Flow, TheTutorialStepFollowsTheLevelWon) {
    struct Case {
        int level;
        int step;
    };
    // The player stands at step 6 before each win. Levels 1 to 5 each set their own step, even a
    // lower one, while level 6 has none and leaves the 6 as it was.
    for (const Case& c : {Case{1, 2}, Case{2, 3}, Case{3, 5}, Case{4, 7}, Case{5, 8}, Case{6, 6}}) {
        auto b = BattleScreenStage::battle(1);
        b->levelID = c.level;
        begin(b);
        auto& pd = PlayerData::instance();
        pd._stepNO = 6;
        pd.helpON = true;
        // The shortest reply without pets: the row count is 0, so the empty list comes right after
        // it, and the optional last slot is left out.
        WireValue reply = WireValue::array({WireValue::array({0}), WireValue::array({0}), WireValue::array({0}),
                                            WireValue::array(), 0, 0, 0, 0, WireValue::array(), 0});
        ctrl().battleEndCallBack(reply);
        EXPECT_EQ(pd.stepNO(), c.step) << c.level;
        // The player data is shared, so the help must not stay on for the next case or test.
        pd.helpON = false;
        world.leave();
    }
}

TEST_F(Flow, TheGoldIconStrikesEveryMonsterOnlyInDebugMode) {
    for (const bool debug : {false, true}) {
        GlobalManager::instance().debugMode = debug;
        begin(oneBout({10}));
        MonsterCell& monster = *ctrl().monsterCellArr[0];
        const int hp = monster.currHP();
        world.tap(*screen().money_DB);
        // The predicate never holds, so this simply runs 120 frames, time enough for a strike to
        // land. The false result is expected and not checked.
        until([] { return false; }, 120);
        if (debug) EXPECT_LT(monster.currHP(), hp) << "the debug strike lands";
        else EXPECT_EQ(monster.currHP(), hp) << "no strike outside debug mode";
        ctrl().clearBattle();
    }
    // The loop ends with debug mode on, and the manager is shared with the tests that follow.
    GlobalManager::instance().debugMode = false;
}

TEST_F(Flow, SurrenderOnlyWhileInputIsAwaitedAndAStageSurrenderSendsNothing) {
    begin(BattleScreenStage::battle(2));
    // Compared again after the surrender: an equal count shows that no batch was sent.
    const int sent = ServerInterfaceManager::instance().sentBatches();
    BattleState::setCurrState(BattleState::MISSLE_WAIT);
    ctrl().surrender();
    EXPECT_FALSE(Confirm_CP::onStage()) << "nothing during an animation";
    BattleState::setCurrState(BattleState::WAITING_FOR_INPUT);

    // The menu button asks; cancel closes and the back key asks again.
    world.tap(*screen().menu_DB);
    ASSERT_TRUE(Confirm_CP::onStage());
    EXPECT_EQ(Confirm_CP::instance().hook().lastText, Message::instance().SURRENDER_CONFIRM);
    Confirm_CP::instance().clickCancel();
    EXPECT_FALSE(Confirm_CP::onStage());
    // backFunc returns the function now bound to the back key. It is checked first, as there must
    // be one to call; the second pair of brackets in the next line runs it.
    ASSERT_TRUE(PlayerController::backFunc());
    PlayerController::backFunc()();
    ASSERT_TRUE(Confirm_CP::onStage());
    Confirm_CP::instance().clickOk();
    EXPECT_EQ(ctrl().battleData, nullptr);
    EXPECT_FALSE(PlayerData::instance().isInBattle);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Map_POP);
    EXPECT_EQ(ServerInterfaceManager::instance().sentBatches(), sent);
    EXPECT_EQ(SoundManager::instance().currentBGM(), SoundType::bgmNoBattle);
}

TEST_F(Flow, DefeatShowsTheGameOverPanelAndItsTapOpensTheReliveOffer) {
    begin(oneBout({100000}));
    // Without gems the first OK must end at the not-enough question and not at a request.
    PlayerData::instance().diamond = 0;
    ASSERT_NO_FATAL_FAILURE(ctrl().playerAttackComplete());
    ASSERT_TRUE(untilState(BattleState::BATTLE_FAIL, 100));
    // The blow is far larger than the HP, yet the HP stops at 0 and does not go below.
    EXPECT_EQ(ctrl().currHP(), 0);
    ASSERT_TRUE(until([] { return ctrl().gameOver && ctrl().gameOver->listening(); }, 400));
    EXPECT_FALSE(PlayerData::instance().isInBattle);
    EXPECT_EQ(ctrl().gameOver->parent(), world.screen.get());

    // The tap anywhere offers the relive for a gem.
    world.tap(*world.screen);
    world.frames(1);
    ASSERT_TRUE(BuyConfirm_CP::onStage());
    EXPECT_EQ(BuyConfirm_CP::instance().hook().lastText, Message::instance().PAY_FOR_RELIVE);
    // Without gems: the not-enough confirm; its cancel lets the next tap bring the offer back.
    BuyConfirm_CP::instance().clickOk();
    ASSERT_TRUE(Confirm_CP::onStage());
    EXPECT_EQ(Confirm_CP::instance().hook().lastText, Message::instance().DIAMOND_NOT_ENOUGH);
    Confirm_CP::instance().clickCancel();
    EXPECT_TRUE(ctrl().gameOver->listening());
    world.tap(*world.screen);
    world.frames(1);
    ASSERT_TRUE(BuyConfirm_CP::onStage());

    // A relive the server does not grant (here: no server at all) tells why and offers it again.
    PlayerData::instance().diamond = 3;
    BuyConfirm_CP::instance().clickOk();
    ASSERT_TRUE(MessageBox_CP::onStage());
    EXPECT_FALSE(BuyConfirm_CP::onStage());
    MessageBox_CP::instance().clickOk();
    ASSERT_TRUE(BuyConfirm_CP::onStage());
    EXPECT_TRUE(ctrl().gameOver->parent()) << "still on the game-over screen";

    // Giving up asks once more; its cancel returns to the offer, its OK leaves for the map.
    BuyConfirm_CP::instance().clickCancel();
    ASSERT_TRUE(Confirm_CP::onStage());
    EXPECT_EQ(Confirm_CP::instance().hook().lastText, Message::instance().GIVE_UP_RELIVE);
    Confirm_CP::instance().clickCancel();
    ASSERT_TRUE(BuyConfirm_CP::onStage());
    BuyConfirm_CP::instance().clickCancel();
    Confirm_CP::instance().clickOk();
    // No frame runs after the last OK: the panel and the battle data are gone when clickOk
    // returns.
    EXPECT_EQ(ctrl().gameOver, nullptr);
    EXPECT_EQ(ctrl().battleData, nullptr);
}

TEST_F(Flow, TheClosingStoryPlaysBetweenTheTapAndTheEndCallOnlyWhenAllowed) {
    std::ifstream in(BattleScreenStage::kAssets / "xml" / "BattleStory.xml", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BattleStoryData::instance().load(*rt::XmlDocument::parse(std::string_view(bytes)));
    // Both conditions are needed for a story: the first case meets them, the second has stories
    // switched off, and the third names a storyID for which no closing story plays.
    struct Case {
        bool enableStory;
        const char* storyID;
        bool plays;
    } cases[] = {{true, "story_1", true}, {false, "story_1", false}, {true, "story_2", false}};
    for (const Case& c : cases) {
        auto b = BattleScreenStage::battle(1);
        b->storyID = c.storyID;
        b->key = "k";
        begin(b);
        // Set after begin, so that this value is the one in force when the tap comes.
        ctrl().enableStory = c.enableStory;
        killAll();
        ASSERT_TRUE(until([] { return ctrl().endTapArmed(); }, 400));
        // The box's counter runs on through the cases, so a new message is recognised by a count
        // above this one. Before the first message there may be no box, which counts as 0.
        const int shown = MessageBox_CP::exists() ? MessageBox_CP::instance().hook().shownCount : 0;
        world.tap(*world.screen);
        // Read right after the tap, without a frame between: the menu button hides at once when a
        // story is to play and stays otherwise.
        EXPECT_EQ(screen().menu_DB->visible(), !c.plays) << c.storyID << c.enableStory;
        if (c.plays) {
            EXPECT_FALSE(ctrl().board->visible());
            ASSERT_TRUE(until([] { return BattleStoryManager::instance().playing(); }, 100));
            EXPECT_EQ(MessageBox_CP::exists() ? MessageBox_CP::instance().hook().shownCount : 0, shown)
                << "no end call while the story plays";
            world.tap(*BattleStoryManager::instance().skipButton());
            EXPECT_TRUE(screen().menu_DB->visible());
            EXPECT_TRUE(ctrl().board->visible());
        }
        // The end call goes out (here it cannot reach a server): its failure leaves for the map.
        ASSERT_TRUE(until([shown] { return MessageBox_CP::onStage() && MessageBox_CP::instance().hook().shownCount > shown; },
                          100))
            << c.storyID << c.enableStory;
        MessageBox_CP::instance().clickOk();
        EXPECT_EQ(ctrl().battleData, nullptr);
        world.leave();
    }
    // The loaded stories and their player are shared; left in place, they could play in the
    // battles of later tests.
    BattleStoryManager::destroy();
    BattleStoryData::destroy();
}

TEST_F(Flow, AScriptedTutorialMoveEndsWithTheAssistantsLineForItsStep) {
    const Message& m = Message::instance();
    // What must hold once the lines are done: Guide shows the battle guide and keeps the help on,
    // EndScript switches the help off with no guide, and Nothing leaves the help on without
    // showing the guide.
    enum After { Guide, EndScript, Nothing };
    // The outcome depends on both steps together: help step 5 speaks and ends the script in
    // tutorial step 1 but does nothing in step 3. The last case shows the guide without a line.
    struct Case {
        int helpStep;
        int tutorialStep;
        std::vector<std::string> lines;  // spoken one after the other, each closed by a tap
        After after;
    } cases[] = {
        {2, 1, {m.NEWBIE_1_6}, Guide},
        {3, 1, {m.NEWBIE_1_7}, Guide},
        {5, 1, {m.NEWBIE_1_8}, EndScript},
        {5, 3, {}, Nothing},
        {7, 2, {m.NEWBIE_2_3}, Guide},
        {8, 2, {m.NEWBIE_2_4}, EndScript},
        {8, 1, {}, Nothing},
        {9, 4, {m.NEWBIE_4_2}, Guide},
        {10, 4, {m.NEWBIE_4_3, m.NEWBIE_4_4}, EndScript},
        {10, 5, {}, Nothing},
        {11, 6, {m.NEWBIE_6_2}, EndScript},
        {4, 1, {}, Guide},
    };
    // The bubble breaks its text into lines with formatText, so the expected text goes through the
    // same split before the two are compared.
    auto joined = [](const std::string& text) {
        std::string out;
        for (const auto& line : ChatBubble_CP::formatText(text)) out += (out.empty() ? "" : "\n") + line;
        return out;
    };
    begin(BattleScreenStage::battle(1));
    auto& board = *ctrl().board;
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.helpStep) + "/" + std::to_string(c.tutorialStep);
        // The guide may still be showing from the case before, which would pass for the result of
        // this one. isHelp is set again for the same reason, as a finished script switches it off.
        HelpController::instance().battleGuide()->setVisible(false);
        board.isHelp = true;
        board._battleHelpStep = c.helpStep;
        PlayerData::instance()._stepNO = c.tutorialStep;
        ctrl().playerAttackComplete();
        for (const auto& line : c.lines) {
            ASSERT_TRUE(until([] {
                return ChatBubble_CP::exists() && ChatBubble_CP::instance().listening() &&
                       !ChatBubble_CP::instance()._txt->text().empty();
            }, 100)) << label;
            EXPECT_EQ(ChatBubble_CP::instance()._txt->text(), joined(line)) << label;
            EXPECT_FALSE(HelpController::instance().battleGuide()->visible()) << label << ": the guide waits";
            ChatBubble_CP::instance().removeBubble();
            // Folded away: no bubble, or the next line's bubble still appearing.
            ASSERT_TRUE(until([] {
                auto& b = ChatBubble_CP::instance();
                return !b.removing() && (!b.targetBubble() || !b.listening());
            }, 100)) << label;
        }
        // Gives the guide, or a bubble that should not come, time to appear before the checks.
        world.frames(30);
        if (c.lines.empty()) {
            EXPECT_FALSE(ChatBubble_CP::exists() && ChatBubble_CP::instance().targetBubble()) << label;
        }
        EXPECT_EQ(HelpController::instance().battleGuide()->visible(), c.after == Guide) << label;
        EXPECT_EQ(board.isHelp, c.after != EndScript) << label;
        // All cases share one battle, so the turn must be back at the input state before the next
        // move ends.
        ASSERT_TRUE(untilState(BattleState::WAITING_FOR_INPUT, 100));
    }
    board.isHelp = false;
    ChatBubble_CP::destroy();
}
