/*
 * Plays battles frame by frame and checks what a skill does to the monsters, the player, the board
 * and the screen. The usual path is to put a skill in the dictionary, give it to a pet, start a
 * battle, press the pet's head and confirm the dialog. The skill then runs while the battle
 * refuses input, so the tests step frames until WAITING_FOR_INPUT before they read the final HP.
 * PlayerData, the controllers and BattleState are shared by all of this code, so the order counts:
 * dictionary and pets first, then the battle, then the press.
 */
#include <functional>

#include "SkillHarness.hpp"
#include "game/battle/SkillState.hpp"
#include "game/controller/ChatBubble_CP.hpp"
#include "game/effect/Blitting.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "game/controller/help/HelpController.hpp"
#include "org/module/ui/battle/component/SkillInfo_CP.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"

using namespace velmora;
using velmora::test::background;
using velmora::test::SkillHarness;

namespace {

// Opens cell() to the checks stored in the case table. They are lambdas outside the fixture, and
// SkillHarness keeps its helpers protected.
class Skills : public SkillHarness {
public:
    using SkillHarness::cell;
};

struct Foe {
    int element, hp, def, cd;
};

// One row of the table, filled by position, so the order of the fields matters. hpAfter needs one
// entry per foe in the same order, and an empty more means there is nothing extra to check.
struct FamilyCase {
    const char* routine;
    int petElement, atk, heal;
    std::vector<Foe> foes;
    std::vector<int> hpAfter;  // each monster's HP once the skill is over
    int cdAdded;               // what the skill adds to every countdown
    std::function<void(Skills&)> more;
};

BattleController& bc() { return BattleController::instance(); }

// Adds the table row as a parameter. The tests written on Skills itself take none and run once.
class Family : public Skills, public ::testing::WithParamInterface<FamilyCase> {};

}  // namespace

// Every family of active skills: the damage by element and defence, the spent charge, and no
// countdown for the monsters (a skill is no move).
const FamilyCase kFamilies[] = {
        // A water pet's fire breath deals fire damage: x2 on wood, x0.5 on water; defence off.
        {"fireBreath", 1, 100, 100, {{2, 10000, 100, 5}, {1, 10000, 0, 5}}, {9500, 9850}, 0, {}},
        {"coldBreah", 1, 100, 100, {{0, 10000, 0, 5}}, {9400}, 0, {}},
        {"lavaBreath", 0, 100, 100, {{0, 10000, 0, 5}}, {9000}, 0, {}},
        // The blaster hits the best multiplier only, the pet's own element.
        {"blaster", 0, 100, 100, {{1, 10000, 0, 5}, {2, 10000, 0, 5}}, {10000, 9000}, 0, {}},
        // Balls do not depend on the pet: 1000 x 2 - 300 on wood; 1000 x 0.5 under 600 defence is 1.
        {"fireBall", 4, 5, 100, {{2, 10000, 300, 5}, {1, 10000, 600, 5}}, {8300, 9999}, 0, {}},
        {"chaosBall", 1, 5, 100, {{3, 10000, 0, 5}}, {4000}, 0, {}},
        // Gravity takes a share of the HP left, without defence; 6 HP x 0.15 takes nothing.
        {"millionGravity", 0, 100, 100, {{0, 6, 0, 5}, {1, 1000, 500, 5}}, {6, 850}, 0, {}},
        {"billionGravity", 0, 100, 100, {{0, 3, 0, 5}, {1, 1000, 0, 5}}, {3, 700}, 0, {}},
        {"poisonFog", 2, 100, 100, {{0, 1000, 0, 5}}, {1000}, 0,
         [](Skills& t) {
             EXPECT_TRUE(t.cell(0).isPoison());
             // The skill itself leaves the HP at 1000; the 200 is only recorded on the cell.
             EXPECT_EQ(t.cell(0).poisonHurt, 200);
         }},
        {"powerShock", 0, 100, 100, {{0, 1000, 0, 5}, {1, 1000, 0, 2}}, {1000, 1000}, 5, {}},
        {"armorBreak", 0, 100, 100, {{0, 1000, 40, 5}}, {1000}, 0,
         [](Skills& t) {
             EXPECT_TRUE(t.cell(0).isBreakDef());
             // The value is the share of the defence that remains, not the share taken away: 40 x
             // 0.25 leaves 10.
             EXPECT_DOUBLE_EQ(t.cell(0).breakDefValue, 0.25);
             EXPECT_EQ(t.cell(0).breakDefBout(), 3);
             EXPECT_EQ(t.cell(0).def(), 10);
             // Stops before a null mark is dereferenced. The ASSERT leaves only this lambda, not
             // the test that called it.
             ASSERT_TRUE(t.cell(0).breakMark());
             EXPECT_EQ(t.cell(0).breakMark()->bgImageClassName(), "shield_break");
             EXPECT_EQ(t.cell(0).breakMark()->bout(), 3);
         }},
        {"blessLight", 0, 100, 100, {{0, 1000, 0, 5}}, {1000}, 0,
         [](Skills&) { EXPECT_EQ(bc().currHP(), 100 + 300); }},
        {"holyLight", 0, 100, 100, {{0, 1000, 0, 5}}, {1000}, 0,
         [](Skills&) { EXPECT_EQ(bc().currHP(), bc().totalHP()); }},
        {"heal", 0, 100, 70, {{0, 1000, 0, 5}}, {1000}, 0, [](Skills&) { EXPECT_EQ(bc().currHP(), 100 + 350); }},
        {"defenseStance", 0, 100, 100, {{0, 1000, 0, 5}}, {1000}, 0,
         [](Skills&) {
             EXPECT_TRUE(bc().isDefend());
             EXPECT_DOUBLE_EQ(bc().defendFactor(), 0.5);
             EXPECT_EQ(bc().defendBout(), 5);
             ASSERT_TRUE(bc().defendState);
             EXPECT_EQ(bc().defendState->bgImageClassName(), "defend");
         }},
        {"heartToFire", 0, 100, 100, {{0, 1000, 0, 5}}, {1000}, 0,
         [](Skills&) {
             // Type 5 is a heart and 0 is fire. Row 0 starts as 5 0 5 0 5 0, so three hearts turn
             // and 3 + 3 gives 6 fires. They are still there when input returns, so the conversion
             // alone clears no match.
             int hearts = 0, fire = 0;
             for (const auto& row : bc().board->getChessBlock())
                 for (int v : row) hearts += v == 5, fire += v == 0;
             EXPECT_EQ(hearts, 0);
             EXPECT_EQ(fire, 6);
         }},
        // A name without a routine does nothing but spend the charge.
        {"fireBreathe", 0, 100, 100, {{2, 1000, 0, 5}}, {1000}, 0, {}},
};

TEST_P(Family, DealsItsEffectSpendsTheChargeAndCountsNoTurn) {
    const FamilyCase& c = GetParam();
    {
        activeSkill(7, c.routine);
        // 2000 HP leaves room for the healing rows: from 100, the largest fixed gain of 350 ends
        // at 450, so the total does not cut it off.
        PlayerData::instance().petsForBattle[0] = skilledPet(c.petElement, c.atk, 7, -1, 2000, c.heal);
        std::vector<std::shared_ptr<MonsterVO>> foes;
        for (const Foe& f : c.foes) foes.push_back(monster(f.element, f.hp, f.def, f.cd));
        start(makeBattle(foes));
        // Two rows of hearts and fire among the heavy types, for the conversions.
        auto types = background();
        // Hearts and fire alternate so that no equal neighbours stand in this row before the skill
        // is used.
        for (int col = 0; col < 6; ++col) types[0][col] = col % 2 == 0 ? 5 : 0;
        layBoard(types);
        ctrl().setCurrHP(100);
        // Clearing the dead reverses the list: the monsters are followed by identity.
        std::vector<MonsterCell*> foesOnField;
        // Read from the cells before the skill, so that cdAdded is measured against the real
        // starting countdown: powerShock turns 5 and 2 into 10 and 7.
        std::vector<int> cds;
        for (auto& m : ctrl().monsterCellArr) {
            // These pointers own nothing. They can be read after the skill because no foe in the
            // table dies; a row that kills one would need another way to follow it.
            foesOnField.push_back(m.get());
            cds.push_back(m->cd());
        }
        useSkill(head(0));
        // useSkill() returns right after the click on OK and steps no frame itself, so the charge
        // must be gone on confirming, not when the hits land.
        EXPECT_EQ(head(0).boutNum(), 0);
        EXPECT_FALSE(head(0).skillCharged());
        until(BattleState::WAITING_FOR_INPUT);
        // Nothing is left running once the battle takes input again.
        EXPECT_FALSE(skills().busy());
        EXPECT_EQ(skills().skillPet(), nullptr);
        // The loop below indexes the lists by foe, so a lost monster has to end the test here.
        ASSERT_EQ(ctrl().monsterCellArr.size(), c.hpAfter.size());
        for (std::size_t i = 0; i < c.hpAfter.size(); ++i) {
            EXPECT_EQ(foesOnField[i]->currHP(), c.hpAfter[i]) << "monster " << i;
            EXPECT_EQ(foesOnField[i]->cd(), cds[i] + c.cdAdded) << "monster " << i;
        }
        EXPECT_EQ(head(0).currAttack(), 0);
        if (c.more) c.more(*this);
    }
}

// The routine becomes part of the test's name. GoogleTest needs these names to be unique, so a
// second row for the same routine would clash.
INSTANTIATE_TEST_SUITE_P(Skills, Family, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<FamilyCase>& p) { return std::string(p.param.routine); });

// In the table, an unaimed blaster spares the water monster and hits wood. Here the aim is set
// before the press and outranks the better multiplier, even at half damage.
TEST_F(Skills, BlasterHitsTheAimedMonsterWhateverItsElement) {
    activeSkill(7, "energyBlaster");
    PlayerData::instance().petsForBattle[0] = skilledPet(0, 100, 7);
    start(makeBattle({monster(1, 10000, 0, 5), monster(2, 10000, 0, 5)}));
    MonsterCell* water = &cell(0);
    MonsterCell* wood = &cell(1);
    ctrl().aimMonster(water);
    useSkill(head(0));
    until(BattleState::WAITING_FOR_INPUT);
    EXPECT_EQ(water->currHP(), 10000 - 500);  // 100 x 10 x 0.5 on water
    EXPECT_EQ(wood->currHP(), 10000);
}

TEST_F(Skills, ShockAddsToTheCountdownShownAndTheNextTurnCountsFromThere) {
    activeSkill(7, "shock");
    PlayerData::instance().petsForBattle[0] = skilledPet(0, 100, 7);
    // With countdown 1 and attack 50, a turn without the skill would bring a strike that shows in
    // the player's HP.
    start(makeBattle({monster(2, 10000, 0, 1, 50)}));
    ASSERT_EQ(cell(0).cd(), 1);
    useSkill(head(0));
    until(BattleState::WAITING_FOR_INPUT);
    EXPECT_EQ(cell(0).cd(), 4);
    // A move that clears nothing is a turn: the monster counts down from 4, and does not strike.
    const int hp = ctrl().currHP();
    // Ends a move directly, without touching the board. The skill made the countdown 1 + 3 = 4,
    // and this one turn brings it to 3.
    ctrl().playerAttackComplete();
    until(BattleState::WAITING_FOR_INPUT);
    EXPECT_EQ(cell(0).cd(), 3);
    EXPECT_EQ(ctrl().currHP(), hp);
}

TEST_F(Skills, AnUnchargedPressShowsTheTooltipWhileTheFingerRests) {
    activeSkill(7, "fireBall", 4);
    PlayerData::instance().petsForBattle[0] = skilledPet(0, 100, 7);
    start(makeBattle({monster(2, 10000, 0, 5)}));
    // One turn of four leaves the head uncharged, so the press has to show the tooltip and not the
    // dialog.
    head(0).setBoutNum(1);
    ASSERT_FALSE(head(0).skillCharged());
    pressHead(head(0));
    ASSERT_TRUE(SkillInfo_CP::exists());
    SkillInfo_CP& tip = SkillInfo_CP::instance();
    ASSERT_TRUE(tip.shown());
    EXPECT_EQ(tip.parent(), GlobalManager::instance().tipLayer.get());
    EXPECT_EQ(tip.x(), 150);
    EXPECT_EQ(tip.y(), 56);
    // Four turns needed, one counted: three to go.
    EXPECT_EQ(tip.Txt_skill_cd_EB->text(), "Ready in\xEF\xBC\x9A" "3Turns");
    EXPECT_EQ(tip.Txt_skill_name_EB->text(), "Skill fireBall");
    EXPECT_EQ(tip.Txt_skill_desc_EB->text(), "Does fireBall");
    EXPECT_FALSE(Confirm_CP::onStage());
    liftFinger();
    EXPECT_FALSE(tip.shown());
    // Moving off the head hides it too, and so does clearing the battle.
    pressHead(head(0));
    ASSERT_TRUE(tip.shown());
    // The finger is still down, so the movement hides the tooltip and not a release.
    moveTo(600, 900);
    EXPECT_FALSE(tip.shown());
    liftFinger();
    pressHead(head(0));
    ASSERT_TRUE(tip.shown());
    ctrl().clearBattle();
    EXPECT_FALSE(tip.shown());
}

TEST_F(Skills, CancelKeepsTheCharge) {
    activeSkill(7, "fireBall", 4);
    PlayerData::instance().petsForBattle[0] = skilledPet(0, 100, 7);
    start(makeBattle({monster(2, 10000, 0, 5)}));
    SkillInfo_CP& tip = SkillInfo_CP::instance();
    head(0).setBoutNum(4);
    pressHead(head(0));
    liftFinger();
    EXPECT_FALSE(tip.shown());
    ASSERT_TRUE(Confirm_CP::onStage());
    // The controller keeps the head as the pending one while the dialog is open. Both answers must
    // release it: Cancel at once, OK by the time the battle takes input again.
    EXPECT_EQ(skills().skillPet(), &head(0));
    Confirm_CP::instance().clickCancel();
    EXPECT_EQ(skills().skillPet(), nullptr);
    EXPECT_TRUE(head(0).skillCharged());
    EXPECT_EQ(head(0).boutNum(), 4);
    EXPECT_EQ(cell(0).currHP(), 10000);
    EXPECT_EQ(state(), BattleState::WAITING_FOR_INPUT);
}

TEST_F(Skills, PressesWhileTheBattleIsBusyAreIgnored) {
    activeSkill(7, "fireBall");
    PlayerData::instance().petsForBattle[0] = skilledPet(0, 100, 7);
    start(makeBattle({monster(2, 10000, 0, 5)}));
    head(0).setBoutNum(head(0).currCD());
    // Forces the busy state while nothing is moving, so the state alone has to turn the presses
    // away, for a charged head and then for an uncharged one.
    BattleState::setCurrState(BattleState::WAITING);
    pressHead(head(0));
    liftFinger();
    EXPECT_FALSE(Confirm_CP::onStage());
    head(0).setBoutNum(0);
    pressHead(head(0));
    // The finger is still down here: lifting it would hide a tooltip and let the check pass for
    // the wrong reason. A tooltip that does not exist and one that is hidden both count as
    // ignored.
    EXPECT_FALSE(SkillInfo_CP::exists() && SkillInfo_CP::instance().shown());
}

TEST_F(Skills, TwoChargedHeadsOneAfterTheOtherAndTheMercenaryToo) {
    activeSkill(7, "fireBall");
    activeSkill(8, "coldBall");
    PlayerData::instance().petsForBattle[0] = skilledPet(0, 100, 7);
    PlayerData::instance().petsForBattle[1] = skilledPet(1, 100, 8);
    // A stranger's pet charges and uses its skill like the others.
    mercenary(skilledPet(2, 100, 7), false);
    start(makeBattle({monster(3, 100000, 0, 5)}));
    // Two pets and the mercenary, who is reached as head(2). head() uses at(), so a missing head
    // would throw further down.
    ASSERT_EQ(ctrl().petHeadArr.size(), 3u);
    useSkill(head(0));
    // The second head waits until the first skill's motions have ended.
    head(1).setBoutNum(head(1).currCD());
    pressHead(head(1));
    liftFinger();
    EXPECT_FALSE(Confirm_CP::onStage());
    until(BattleState::WAITING_FOR_INPUT);
    useSkill(head(1));
    until(BattleState::WAITING_FOR_INPUT);
    useSkill(head(2));
    until(BattleState::WAITING_FOR_INPUT);
    // The three balls deal 1000 each. The pets' attack of 100 plays no part, and the monster has
    // HP enough to outlast them all.
    EXPECT_EQ(cell(0).currHP(), 100000 - 3000);
}

TEST_F(Skills, SkillThatKillsTheLastMonsterLeadsToTheNextBoutWithoutAMonsterTurn) {
    activeSkill(7, "flameBall");
    PlayerData::instance().petsForBattle[0] = skilledPet(0, 100, 7, -1, 1000);
    // The first monster has countdown 1 and attack 300. One turn of its own would take the player
    // from 1000 to 700, so 1000 at the end shows that it had none.
    start(twoBouts(500, 300));
    useSkill(head(0));
    // The monster dies, its drops are collected and the curtain brings the next bout.
    for (int i = 0; i < 2000 && ctrl().battleNum == 0; ++i) frame();
    // The loop gives up after 2000 frames, so a battle that never moves on fails here and does not
    // hang. battleNum counts from 0, so 1 is the second bout.
    ASSERT_EQ(ctrl().battleNum, 1);
    openCurtain();
    until(BattleState::WAITING_FOR_INPUT);
    EXPECT_EQ(ctrl().currHP(), 1000);
    ASSERT_EQ(ctrl().monsterCellArr.size(), 1u);
    // Still at full HP: no surplus damage from the skill carries over into the new bout.
    EXPECT_EQ(cell(0).currHP(), 900);
}

TEST_F(Skills, DebugStrikeAddsEveryHeadsHitsAndGoesOnOnce) {
    PlayerData::instance().petsForBattle[0] = pet(0, 10);
    PlayerData::instance().petsForBattle[1] = pet(3, 10);
    start(makeBattle({monster(2, 50000, 100, 5), monster(1, 50000, 0, 5)}));
    MonsterCell* armoured = &cell(0);
    MonsterCell* bare = &cell(1);
    skills().useLeaderSkill("debugStrikeAll", -1);
    EXPECT_EQ(skills().missilesInFlight(), 4u);
    // A hit is 10000 less defence, whatever the elements, and defence comes off each hit: 2 x
    // (10000 - 100) = 19800, not 19900. The sum stands in hurtValue() as soon as the missiles
    // start.
    EXPECT_EQ(armoured->hurtValue(), 2 * 9900);
    EXPECT_EQ(bare->hurtValue(), 2 * 10000);
    until(BattleState::WAITING_FOR_INPUT);
    EXPECT_EQ(armoured->currHP(), 50000 - 19800);
    EXPECT_EQ(bare->currHP(), 50000 - 20000);
    EXPECT_FALSE(skills().busy());
}

TEST_F(Skills, GemSpellTakesAShareOfEveryMonstersHpAtLeastOne) {
    PlayerData::instance().petsForBattle[0] = pet(0, 10);
    start(makeBattle({monster(2, 1000, 500, 5), monster(1, 5, 0, 5)}));
    MonsterCell* big = &cell(0);
    MonsterCell* small = &cell(1);
    skills().spellHurtEnemy();
    const int first = big->hurtValue();
    // The share is a tenth or three tenths of 1000, and the defence of 500 does not lower it. The
    // amount is kept so that the final HP is checked against the share really taken.
    EXPECT_TRUE(first == 100 || first == 300) << first;
    // A share of 5 HP is 0.5 or 1.5, and both end as 1. Gravity differs: there a share below 1
    // takes nothing.
    EXPECT_EQ(small->hurtValue(), 1);
    until(BattleState::WAITING_FOR_INPUT);
    EXPECT_EQ(big->currHP(), 1000 - first);
    EXPECT_EQ(small->currHP(), 4);
}

TEST_F(Skills, ChargedHeadGlowsAndSpendingTheChargeTakesTheGlowAway) {
    activeSkill(7, "fireBall", 2);
    PlayerData::instance().petsForBattle[0] = skilledPet(0, 100, 7);
    start(makeBattle({monster(2, 10000, 0, 5)}));
    EXPECT_EQ(head(0).skillActive(), nullptr);
    head(0).setBoutNum(2);
    // The glow comes with the setter that reaches the needed count, before a frame is stepped.
    ASSERT_TRUE(head(0).skillActive());
    EXPECT_EQ(head(0).skillActive()->parent(), &head(0));
    useSkill(head(0));
    EXPECT_EQ(head(0).skillActive(), nullptr);
}

TEST_F(Skills, SkillLessonEndsWithTheFirstSkillAndTheAssistantSpeaksHalfASecondLater) {
    activeSkill(7, "fireBall");
    PlayerData::instance().petsForBattle[0] = skilledPet(0, 100, 7);
    start(makeBattle({monster(2, 100000, 0, 5)}));
    skills().isSkillHelp = true;
    auto guide = HelpController::instance().battleGuide();
    screen->addChild(guide);
    // Hidden but on the screen, so that the press has to make it visible and OK has to remove it
    // from a real parent.
    guide->setVisible(false);
    head(0).setBoutNum(head(0).currCD());
    pressHead(head(0));
    liftFinger();
    EXPECT_TRUE(guide->visible());
    Confirm_CP::instance().clickOk();
    EXPECT_FALSE(skills().isSkillHelp);
    EXPECT_EQ(guide->parent(), nullptr);
    EXPECT_FALSE(ChatBubble_CP::exists() && ChatBubble_CP::instance().targetBubble());
    for (int i = 0; i < 11; ++i) frame();  // 0.46 s
    EXPECT_FALSE(ChatBubble_CP::exists() && ChatBubble_CP::instance().targetBubble());
    // 13 frames in all are about 0.54 s, just past the half second that 11 frames fell short of.
    for (int i = 0; i < 2; ++i) frame();
    ASSERT_TRUE(ChatBubble_CP::exists());
    ASSERT_TRUE(ChatBubble_CP::instance().targetBubble());
    for (int i = 0; i < 24; ++i) frame();  // the bubble opens, then writes its line
    const std::string said = LanguageManager::instance().getValueById("NEWBIE_28");
    // front() below must not be called on an empty text.
    ASSERT_FALSE(said.empty());
    EXPECT_NE(ChatBubble_CP::instance()._txt->text().find(ChatBubble_CP::formatText(said).front()), std::string::npos)
        << ChatBubble_CP::instance()._txt->text() << " / " << said;
}

// Every routine of the table runs to its end and gives the battle back to the player.
TEST_F(Skills, EveryRoutineRunsToItsEndAndTheBattleTakesInputAgain) {
    activeSkill(7, "fireBall");
    PlayerData::instance().petsForBattle[0] = skilledPet(0, 100, 7, -1, 5000);
    // A thousand million fits a 32-bit int, whose limit is 2,147,483,647. The same two monsters
    // have to outlast all the routines, as they are not renewed between rounds.
    start(makeBattle({monster(2, 1000000000, 0, 50), monster(1, 1000000000, 0, 50)}));
    const auto names = skills().routineNames();
    // Adding or removing a routine changes this number, here and in the dictionary test.
    ASSERT_EQ(names.size(), 59u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        activeSkill(7, name);
        // Id 7 now names another routine, and the head is given its pet again to take it up. The
        // check below stops a round that would repeat the old skill.
        head(0).setPetVO(PlayerData::instance().petsForBattle[0]);
        ASSERT_EQ(head(0).skillVO()->skillFun, name);
        useSkill(head(0));
        until(BattleState::WAITING_FOR_INPUT);
        EXPECT_FALSE(skills().busy());
        EXPECT_EQ(ctrl().monsterCellArr.size(), 2u);
    }
}

TEST_F(Skills, OnALowEndDeviceDuringTheTutorialOneDelayStandsForTheHitEffects) {
    activeSkill(7, "fireBall");
    PlayerData::instance().petsForBattle[0] = skilledPet(0, 100, 7);
    start(makeBattle({monster(2, 100000, 0, 5), monster(1, 100000, 0, 5)}));
    // The destructor puts the shared flag back even when an ASSERT leaves the test early;
    // otherwise later tests would run as on a low-end device.
    struct LowEnd {
        LowEnd() { GlobalManagerState::isLowDevice = true; }
        ~LowEnd() { GlobalManagerState::isLowDevice = false; }
    } lowEnd;
    PlayerData::instance().helpON = true;
    useSkill(head(0));
    // Missiles fly 0.4 s; then one delay of 1 s, with no effect on the layer.
    for (int i = 0; i < 12; ++i) frame();
    ASSERT_EQ(skills().missilesInFlight(), 0u);
    int effects = 0;
    for (int i = 0; i < EffectLayer::instance()->numChildren(); ++i)
        effects += std::dynamic_pointer_cast<Blitting>(EffectLayer::instance()->getChildAt(i)) != nullptr;
    EXPECT_EQ(effects, 0);
    // 12 + 20 frames are about 1.33 s, just short of 0.4 + 1 = 1.4 s, so the battle must still
    // wait. The limit of 20 frames below then catches a delay that runs much too long.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(state(), BattleState::WAITING);
    until(BattleState::WAITING_FOR_INPUT, 20);
}

TEST_F(Skills, TheTutorialsSkillLessonShowsEverySkillReadyAtOnce) {
    activeSkill(7, "fireBall", 9);
    auto& pd = PlayerData::instance();
    pd.petsForBattle[0] = skilledPet(0, 100, 7);
    pd.petsForBattle[1] = pet(1, 100);
    pd.helpON = true;
    auto battle = makeBattle({monster(2, 100000, 0, 5)});
    battle->levelID = 5;
    ctrl().battleData = battle;
    ctrl().enterBattle();
    EXPECT_TRUE(skills().isSkillHelp);
    EXPECT_TRUE(head(0).skillCharged());
    // The head is ready with no turn counted although nine are needed, so the lesson grants the
    // charge without touching the count. The second pet was given no active skill and stays
    // uncharged.
    EXPECT_EQ(head(0).boutNum(), 0);
    EXPECT_FALSE(head(1).skillCharged());
    // Another tutorial battle is no lesson.
    ctrl().clearBattle();
    // Reset by hand, so that a true value below could only come from the second battle. helpON
    // stays on, which leaves the level as the difference.
    skills().isSkillHelp = false;
    battle = makeBattle({monster(2, 100000, 0, 5)});
    battle->levelID = 4;
    ctrl().battleData = battle;
    ctrl().enterBattle();
    EXPECT_FALSE(skills().isSkillHelp);
    EXPECT_FALSE(head(0).skillCharged());
}
