/*
 * Checks the marks that show how many turns a battle effect has left: how a mark draws its count,
 * and how marks pass between the pool, the player's stance and a monster. A mark whose count
 * reaches 0 leaves its parent and goes back to ObjectPools, which can lend the same object again.
 * The tests therefore compare shared pointers to tell a reused mark from a fresh one, and they
 * depend on the order of returns and fetches.
 */
#include "SkillHarness.hpp"
#include "game/battle/SkillState.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"

using namespace velmora;
using velmora::test::SkillHarness;

namespace {
class Marks : public SkillHarness {};
}  // namespace

TEST_F(Marks, CountRedrawsCentredAndZeroGivesTheMarkBack) {
    auto holder = std::make_shared<rt::Sprite>();
    auto mark = ObjectPools::fetchState();
    mark->setBgImageClassName("defend");
    holder->addChild(mark);
    mark->setBout(3);
    ASSERT_EQ(mark->cNumber()->parent(), mark.get());
    EXPECT_EQ(mark->cNumber()->num(), 3);
    EXPECT_EQ(mark->cNumber()->color(), SkillState::kDigitColour);
    // A two-digit number has a different width, so its x must be worked out again: half of what
    // the mark's width leaves over.
    mark->setBout(12);
    const double w = mark->width(), nw = mark->cNumber()->width();
    EXPECT_GT(nw, 0);
    EXPECT_DOUBLE_EQ(mark->cNumber()->x(), (w - nw) / 2);
    mark->setBout(0);
    EXPECT_EQ(mark->parent(), nullptr);
    EXPECT_EQ(mark->cNumber()->parent(), nullptr);
    // Back in the pool: the next lend is this mark, opaque.
    mark->setAlpha(0.3);
    auto again = ObjectPools::fetchState();
    EXPECT_EQ(again, mark);
    // The 0.3 was set after the mark went back, so it is the lend that has to reset alpha.
    EXPECT_DOUBLE_EQ(again->alpha(), 1);
}

TEST_F(Marks, StanceMarkCountsDownAndANewStanceTakesAFreshMarkBesideAMonstersBreak) {
    PlayerData::instance().petsForBattle[0] = pet(0, 10, 100000);
    start(makeBattle({monster(2, 100000, 40, 50, 10)}));
    // A turn takes one off this countdown; 50 outlasts the five turns played here, so the monster
    // does not strike.
    cell(0).setCd(50);
    ctrl().setDefend(0.5, 2);
    auto first = ctrl().defendState;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->bout(), 2);
    // Two end-of-turn steps take the mark away; the stance holds for one more.
    for (int t = 0; t < 2; ++t) {
        ctrl().playerAttackComplete();
        until(BattleState::WAITING_FOR_INPUT);
    }
    EXPECT_EQ(ctrl().defendState, nullptr);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_TRUE(ctrl().isDefend());
    // The monster's break lends the pooled mark; the next stance takes another one.
    cell(0).setIsBreakDef(true);
    cell(0).breakDefValue = 0.5;
    cell(0).setBreakDefBout(3);
    ASSERT_EQ(cell(0).breakMark(), first);
    EXPECT_EQ(first->bgImageClassName(), "shield_break");
    EXPECT_EQ(first->parent(), &cell(0));
    EXPECT_DOUBLE_EQ(first->y(), 20);
    ctrl().setDefend(0.5, 3);
    ASSERT_TRUE(ctrl().defendState);
    // The pooled mark is still on loan to the monster. Sharing it would overwrite the monster's
    // picture and count, which the checks below rule out.
    EXPECT_NE(ctrl().defendState, first);
    EXPECT_EQ(ctrl().defendState->bgImageClassName(), "defend");
    EXPECT_EQ(first->bgImageClassName(), "shield_break");
    EXPECT_EQ(first->bout(), 3);
    // A second break refreshes the turns without a second mark.
    cell(0).setIsBreakDef(true);
    cell(0).setBreakDefBout(3);
    int marks = 0;
    for (int i = 0; i < cell(0).numChildren(); ++i)
        marks += std::dynamic_pointer_cast<SkillState>(cell(0).getChildAt(i)) != nullptr;
    EXPECT_EQ(marks, 1);
    // Each turn takes one off the break; at 0 its mark goes back and the defence is whole.
    for (int t = 0; t < 3; ++t) {
        ctrl().playerAttackComplete();
        until(BattleState::WAITING_FOR_INPUT);
    }
    EXPECT_FALSE(cell(0).isBreakDef());
    EXPECT_EQ(cell(0).breakMark(), nullptr);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(cell(0).def(), 40);
}

TEST_F(Marks, PoisonAndBreakMarksStandSideBySide) {
    PlayerData::instance().petsForBattle[0] = pet(0, 10);
    start(makeBattle({monster(2, 100000, 40, 50, 10)}));
    cell(0).setIsPoison(true);
    cell(0).setIsBreakDef(true);
    cell(0).setBreakDefBout(2);
    ASSERT_TRUE(cell(0).breakMark() && cell(0).poisonMark());
    EXPECT_DOUBLE_EQ(cell(0).poisonMark()->x(), 0);
    // The second mark starts where the first one ends, so the two do not overlap.
    EXPECT_DOUBLE_EQ(cell(0).breakMark()->x(), cell(0).poisonMark()->width());
    EXPECT_DOUBLE_EQ(cell(0).breakMark()->y(), 20);
}
