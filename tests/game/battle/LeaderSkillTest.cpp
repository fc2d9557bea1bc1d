#include <algorithm>
#include <optional>

#include "SkillHarness.hpp"
#include "game/battle/OperateTimer.hpp"

using namespace velmora;
using velmora::test::SkillHarness;

namespace {

class Leader : public SkillHarness {
protected:
    // One whole turn without any attack of the pets: a light group no pet has, then the end of
    // the turn and the monsters' part; returns the HP the player lost.
    int turnWithCombo() {
        const int before = ctrl().currHP();
        ctrl().addEffect({100, 500}, 1, 3, 3);
        BattleState::setCurrState(BattleState::REMOVE_COMBO);
        waitForInputOrFail();
        return before - ctrl().currHP();
    }
    // A move that clears nothing: only the monsters' part.
    int turnWithoutCombo() {
        const int before = ctrl().currHP();
        ctrl().playerAttackComplete();
        waitForInputOrFail();
        return before - ctrl().currHP();
    }
    void waitForInputOrFail() {
        for (int i = 0; i < 2000; ++i) {
            frame();
            if (state() == BattleState::WAITING_FOR_INPUT || state() == BattleState::BATTLE_FAIL) return;
        }
        FAIL() << "stuck in state " << state();
    }
};

struct AttackCase {
    const char* what;
    int leaderElement;
    std::optional<bool> friendMercenary;  // none: no mercenary
    int fireAttack;                       // a fire head of attack 101 after the check
};

class AddAttack : public Leader, public ::testing::WithParamInterface<AttackCase> {};

}  // namespace

// ADD_ATTACK: each holder whose own head attacks multiplies the attacking heads of the element;
// leader and friend compound, cut to whole numbers at each step.
TEST_P(AddAttack, HoldersThatAttackRaiseTheElementsHeads) {
    const AttackCase& c = GetParam();
    leaderSkill(1, "powerOfFire", LeaderSkillType::ADD_ATTACK, 0);
    auto& pd = PlayerData::instance();
    pd.petsForBattle[0] = skilledPet(c.leaderElement, 101, -1, 1);
    pd.petsForBattle[1] = skilledPet(0, 101, -1);
    if (c.friendMercenary) mercenary(skilledPet(0, 101, -1, 1), *c.friendMercenary);
    start(makeBattle({monster(2, 100000, 0, 50)}));
    // One fire group: the fire heads attack 101 (a single group gets no combo bonus).
    ctrl().addEffect({100, 500}, 1, 0, 3);
    BattleState::setCurrState(BattleState::REMOVE_COMBO);
    double highest = 1e9;
    for (int i = 0; i < 400 && state() != BattleState::MISSLE_TO_MONSTERS; ++i) {
        frame();
        highest = std::min(highest, head(0).y());
    }
    ASSERT_EQ(state(), BattleState::MISSLE_TO_MONSTERS);
    EXPECT_EQ(head(1).currAttack(), c.fireAttack);
    // The leader hops 20 px when it fires, and only then.
    const bool leaderFired = c.leaderElement == 0;
    EXPECT_DOUBLE_EQ(highest, leaderFired ? 8 - 20 : 8);
    EXPECT_DOUBLE_EQ(head(0).y(), 8);
}

INSTANTIATE_TEST_SUITE_P(
    Leader, AddAttack,
    ::testing::Values(
        AttackCase{"LeaderAlone", 0, std::nullopt, 151},      // int(101 x 1.5)
        AttackCase{"LeaderAndFriend", 0, true, 226},          // int(int(101 x 1.5) x 1.5)
        AttackCase{"StrangerCountsNothing", 0, false, 151},
        AttackCase{"LeaderThatDoesNotAttackRaisesNothing", 1, std::nullopt, 101},
        AttackCase{"FriendAloneWhenTheLeaderDoesNotAttack", 1, true, 151}),
    [](const ::testing::TestParamInfo<AttackCase>& p) { return std::string(p.param.what); });

struct HealCase {
    const char* routine;
    int hpBefore;      // of 500
    int pendingHeal;   // after the check; the hearts alone give 100
};

class Healing : public Leader, public ::testing::WithParamInterface<HealCase> {};

TEST_P(Healing, AddsToThePendingHealOnlyBelowTheTotal) {
    const HealCase& c = GetParam();
    leaderSkill(3, c.routine, LeaderSkillType::HEALING);
    PlayerData::instance().petsForBattle[0] = skilledPet(1, 10, -1, 3, 500, 100);
    start(makeBattle({monster(2, 100000, 0, 50)}));
    cell(0).setCd(50);
    ctrl().setCurrHP(c.hpBefore);
    ctrl().addEffect({100, 500}, 1, 5, 3);
    BattleState::setCurrState(BattleState::REMOVE_COMBO);
    until(BattleState::MISSLE_TO_MONSTERS);
    EXPECT_EQ(ctrl().currHeal(), c.pendingHeal);
    until(BattleState::WAITING_FOR_INPUT);
    EXPECT_EQ(ctrl().currHP(), std::min(500, c.hpBefore + c.pendingHeal));
}

INSTANTIATE_TEST_SUITE_P(Leader, Healing,
                         ::testing::Values(HealCase{"healingSong", 100, 200}, HealCase{"healingBless", 100, 150},
                                           HealCase{"healingDance", 100, 400}, HealCase{"healingWonder", 100, 500},
                                           HealCase{"healingWonder", 500, 100}),
                         [](const ::testing::TestParamInfo<HealCase>& p) {
                             return std::string(p.param.routine) + "From" + std::to_string(p.param.hpBefore);
                         });

struct ProtectCase {
    const char* what;
    int hpBefore;  // of 1000
    int blow;
    int kind;  // the holder's record; 0 none
    bool stance;
    bool survives;
};

class Protect : public Leader, public ::testing::WithParamInterface<ProtectCase> {};

// PROTECT: the kind is chosen from the HP before the blow; a holder saves the player with 1 HP
// whenever the blow would bring the HP to 0 or below.
TEST_P(Protect, SavesByTheHpBeforeTheBlow) {
    const ProtectCase& c = GetParam();
    if (c.kind) leaderSkill(8, c.kind == LeaderSkillType::PROTECT_HP_7 ? "rebirth" : "superRebirth", c.kind);
    PlayerData::instance().petsForBattle[0] = skilledPet(4, 10, -1, c.kind ? 8 : -1, 1000);
    start(makeBattle({monster(0, 100000, 0, 1, c.blow)}));
    ctrl().setCurrHP(c.hpBefore);
    if (c.stance) ctrl().setDefend(0.5, 3);
    turnWithoutCombo();
    EXPECT_EQ(ctrl().currHP(), c.survives ? 1 : 0);
    EXPECT_EQ(state(), c.survives ? BattleState::WAITING_FOR_INPUT : BattleState::BATTLE_FAIL);
}

INSTANTIATE_TEST_SUITE_P(
    Leader, Protect,
    ::testing::Values(ProtectCase{"At70WithRebirth", 700, 800, LeaderSkillType::PROTECT_HP_7, false, true},
                      ProtectCase{"At69WithRebirth", 690, 800, LeaderSkillType::PROTECT_HP_7, false, false},
                      ProtectCase{"At69WithSuperRebirth", 690, 800, LeaderSkillType::PROTECT_HP_5, false, true},
                      ProtectCase{"At49WithSuperRebirth", 490, 800, LeaderSkillType::PROTECT_HP_5, false, false},
                      ProtectCase{"At70Without", 700, 800, 0, false, false},
                      // A blow of exactly the HP left is saved as well.
                      ProtectCase{"ExactlyTheHpLeft", 700, 700, LeaderSkillType::PROTECT_HP_7, false, true},
                      // A skill that saves from 50 % also saves from 80 %.
                      ProtectCase{"At80WithSuperRebirth", 800, 900, LeaderSkillType::PROTECT_HP_5, false, true},
                      // Under a stance the halved blow still goes below 0.
                      ProtectCase{"HalvedBlowStillFatal", 700, 1500, LeaderSkillType::PROTECT_HP_7, true, true}),
    [](const ::testing::TestParamInfo<ProtectCase>& p) { return std::string(p.param.what); });

struct ReduceCase {
    const char* what;
    const char* routine;  // null: no skill
    int element;
    bool friendToo;
    std::vector<int> blows;  // the HP lost in three turns
};

class Reduce : public Leader, public ::testing::WithParamInterface<ReduceCase> {};

// REDUCE_DAMAGE: a fire monster of attack 1000 waits two turns while a water monster of attack 10
// strikes every turn; each strike is lowered once by each holder, however long it waited.
TEST_P(Reduce, LowersEachStrikeOnce) {
    const ReduceCase& c = GetParam();
    if (c.routine) leaderSkill(2, c.routine, LeaderSkillType::REDUCE_DAMAGE, c.element);
    PlayerData::instance().petsForBattle[0] = skilledPet(4, 10, -1, c.routine ? 2 : -1, 100000);
    if (c.friendToo) mercenary(skilledPet(4, 10, -1, 2, 1), true);
    start(makeBattle({monster(0, 100000, 0, 3, 1000), monster(1, 100000, 0, 1, 10)}));
    cell(0).setCd(3);
    std::vector<int> blows;
    for (int t = 0; t < 3; ++t) blows.push_back(turnWithoutCombo());
    EXPECT_EQ(blows, c.blows);
    // After its strike the fire monster's attack is whole again.
    EXPECT_EQ(cell(0).currAttack, 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Leader, Reduce,
    ::testing::Values(ReduceCase{"None", nullptr, 0, false, {10, 10, 1010}},
                      ReduceCase{"FireGuard", "protectOfFire", 0, false, {10, 10, 710}},
                      // int(int(1000 x 0.7) x 0.7): 700 x 0.7 is just under 490 in double precision.
                      ReduceCase{"FireGuardOfLeaderAndFriend", "protectOfFire", 0, true, {10, 10, 499}},
                      ReduceCase{"IronWallAnswersEveryElement", "ironWall", -1, false, {9, 9, 909}},
                      // A record answers to its element, the routine to its own.
                      ReduceCase{"WaterRecordWithFireRoutine", "protectOfFire", 1, false, {10, 10, 710}},
                      ReduceCase{"DarkRecordFiresForNoMonster", "protectOfFire", 4, false, {10, 10, 1010}}),
    [](const ::testing::TestParamInfo<ReduceCase>& p) { return std::string(p.param.what); });

TEST_F(Leader, DelayLengthensTheMoveTimeForThatBattleOnly) {
    leaderSkill(6, "handOfGod", LeaderSkillType::DELAY);
    auto& pd = PlayerData::instance();
    pd.petsForBattle[0] = skilledPet(0, 10, -1, 6);
    start(makeBattle({monster(2, 1000, 0, 5)}));
    ASSERT_TRUE(board().timer);
    EXPECT_EQ(board().timer->time(), 8);
    // The next battle starts from the plain phases again.
    ctrl().clearBattle();
    pd.petsForBattle[0] = skilledPet(0, 10, -1, -1);
    ctrl().battleData = makeBattle({monster(2, 1000, 0, 5)});
    ctrl().enterBattle();
    EXPECT_EQ(board().timer->time(), 5);
    // A friend's DELAY is not applied.
    ctrl().clearBattle();
    mercenary(skilledPet(0, 10, -1, 6), true);
    ctrl().battleData = makeBattle({monster(2, 1000, 0, 5)});
    ctrl().enterBattle();
    EXPECT_EQ(board().timer->time(), 5);
}

struct BoutCase {
    const char* what;
    const char* routine;
    bool leaderHolds;
    std::optional<bool> friendMercenary;
    int hpAfter;  // of the monster of 100000 HP and defence 100
};

class AttackBout : public Leader, public ::testing::WithParamInterface<BoutCase> {};

// ATTACK_BOUT: after a move with a combo the holder hits every monster once more; then the turn
// goes on (the monsters count down), also when the routine starts no hit.
TEST_P(AttackBout, ExtraHitThenTheTurnGoesOn) {
    const BoutCase& c = GetParam();
    leaderSkill(4, c.routine, LeaderSkillType::ATTACK_BOUT, 0);
    PlayerData::instance().petsForBattle[0] = skilledPet(0, 200, -1, c.leaderHolds ? 4 : -1, 10000);
    if (c.friendMercenary) mercenary(skilledPet(0, 300, -1, 4, 1), *c.friendMercenary);
    start(makeBattle({monster(2, 100000, 100, 5, 10)}));
    cell(0).setCd(5);
    turnWithCombo();
    EXPECT_EQ(state(), BattleState::WAITING_FOR_INPUT);
    EXPECT_EQ(cell(0).currHP(), c.hpAfter);
    EXPECT_EQ(cell(0).cd(), 4);
    EXPECT_FALSE(skills().busy());
}

INSTANTIATE_TEST_SUITE_P(
    Leader, AttackBout,
    ::testing::Values(BoutCase{"Leader", "hellFlame", true, std::nullopt, 100000 - (400 - 100)},
                      BoutCase{"FriendOnly", "hellFlame", false, true, 100000 - (600 - 100)},
                      BoutCase{"StrangerNever", "hellFlame", false, false, 100000},
                      // Leader and friend both hit; their damage adds up and the turn goes on once.
                      BoutCase{"LeaderAndFriend", "hellFire", true, true, 100000 - (100 - 100 + 1) - (150 - 100)},
                      // A record whose routine starts no hit ends the turn instead of waiting.
                      BoutCase{"NameWithoutRoutine", "hellFlames", true, std::nullopt, 100000},
                      BoutCase{"RoutineOfAnotherKind", "powerOfFire", true, std::nullopt, 100000}),
    [](const ::testing::TestParamInfo<BoutCase>& p) { return std::string(p.param.what); });

TEST_F(Leader, ExtraHitThatKillsTheLastMonsterCollectsTheDropsWithoutAStrike) {
    leaderSkill(4, "hellInferno", LeaderSkillType::ATTACK_BOUT, 0);
    PlayerData::instance().petsForBattle[0] = skilledPet(3, 200, -1, 4, 10000);
    start(twoBouts(500, 3000));
    ctrl().addEffect({100, 500}, 1, 4, 3);
    BattleState::setCurrState(BattleState::REMOVE_COMBO);
    for (int i = 0; i < 2000 && ctrl().battleNum == 0; ++i) frame();
    ASSERT_EQ(ctrl().battleNum, 1);
    EXPECT_EQ(ctrl().currHP(), 10000);
}
