// The damage report of a verified battle: which turns it records, what its rows hold as the battle
// fills them, and the two calls it gives for the end-of-battle batch.
#include <cmath>

#include "BattleHarness.hpp"
#include "game/battle/VerifyBattle.hpp"

using namespace velmora;
using velmora::test::BattleHarness;

namespace {

// Fixture for verified battles: it builds battles with the verify flag set, gives access to the
// report kept by the controller, and clears the pets that a test put into the shared player data.
class DamageReport : public BattleHarness {
protected:
    void TearDown() override {
        // PlayerData is a single instance that outlives the test, so a leader or mercenary left
        // here would reach the tests that follow.
        PlayerData::instance().petLeader = nullptr;
        PlayerData::instance().mercenary->pet = nullptr;
        BattleHarness::TearDown();
    }
    // A failed ASSERT returns from this helper only, so the calling test runs on and its later
    // checks may fail too.
    void until(int wanted) { ASSERT_GT(framesUntil(wanted, 2000), 0) << "state " << state(); }
    MonsterCell& cell(std::size_t i) { return *ctrl().monsterCellArr.at(i); }
    // Only for battles started through verified(); without the flag the controller's pointer is
    // null.
    VerifyBattle& report() { return *ctrl().verify; }
    std::shared_ptr<BattleVO> verified(const std::vector<std::shared_ptr<MonsterVO>>& monsters) {
        auto b = makeBattle(monsters);
        // The flag must be set before start(), since the report is there from the beginning of the
        // battle.
        b->isVerify = true;
        b->key = "k-1";
        return b;
    }
    // Takes the id as text, while the report's rows carry it as a number: "12" becomes 12.
    static std::shared_ptr<MonsterVO> withSid(std::shared_ptr<MonsterVO> m, const char* id) {
        m->setId(id);
        return m;
    }
};

}  // namespace

TEST_F(DamageReport, OnlyAStrictlyGreaterTotalReplacesARecordAndDropsItsRows) {
    VerifyBattle v;
    struct Step {
        int offered;
        bool replaces;
    };
    // Monster turns of 120, 120, then 121; the same rule for pet turns.
    const Step steps[] = {{120, true}, {120, false}, {121, true}, {0, false}};
    for (const Step& s : steps) {
        // The flags are lowered before every offer, so a raised one can come only from the call
        // under test.
        v.mInvalid = false;
        v.pInvalid = false;
        // The counts are taken before the offer. Traced: the first 120 finds no rows, the second
        // keeps the 1 left behind, 121 drops the 2 then present, and 0 keeps 1.
        const std::size_t mRows = v.monToPetData.size(), pRows = v.petToMonData.size();
        v.setMTotalAttack(s.offered);
        v.setPetTotalAttack(s.offered);
        // A raised flag means that the offered total has become the new record.
        EXPECT_EQ(v.mInvalid, s.replaces) << s.offered;
        EXPECT_EQ(v.pInvalid, s.replaces) << s.offered;
        EXPECT_EQ(v.monToPetData.size(), s.replaces ? 0u : mRows) << s.offered;
        EXPECT_EQ(v.petToMonData.size(), s.replaces ? 0u : pRows) << s.offered;
        // Each turn leaves a row behind for the next offer to keep or drop.
        v.monToPetData.push_back({7, s.offered});
        v.petToMonData.push_back({7, {0}, 0, s.offered, s.offered, 0});
    }
    EXPECT_EQ(v.mTotalAttack(), 121);
    EXPECT_EQ(v.petTotalAttack(), 121);
}

TEST_F(DamageReport, APlayerTurnRecordsEachHitMonsterAndItsCombos) {
    auto& pd = PlayerData::instance();
    pd.petsForBattle[0] = pet(0, 100);  // fire: hits both with a group of five
    pd.petsForBattle[1] = pet(1, 40);   // water: one target
    start(verified({withSid(monster(2, 1000, 20, 50), "12"), withSid(monster(0, 300, 10, 50), "34")}));
    ASSERT_NE(ctrl().verify, nullptr);
    // The last three arguments are the running combo number, the block type and the size of the
    // group.
    ctrl().addEffect({100, 500}, 1, 0, 5);
    ctrl().addEffect({100, 500}, 2, 1, 3);
    ctrl().addEffect({100, 500}, 3, 5, 4);
    ctrl().addEffect({100, 500}, 4, 0, 3);
    // Sizes are listed by type in the order of the combos, so the fire groups of combos 1 and 4
    // give 5 and 3.
    EXPECT_EQ(report().comboBlockArr[0], (std::vector<int>{5, 3}));
    EXPECT_EQ(report().comboBlockArr[5], (std::vector<int>{4}));
    BattleState::setCurrState(BattleState::REMOVE_COMBO);
    until(BattleState::ATTACK_MONSTER_WAIT);

    const auto& rows = report().petToMonData;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].sid, 12);
    EXPECT_EQ(rows[1].sid, 34);
    // The fire pet hit both monsters; the water pet passed over the fire monster its hit would
    // have suited, as the fire pet's queued damage had already killed it.
    EXPECT_EQ(rows[0].heads, (std::vector<int>{0, 1}));
    EXPECT_EQ(rows[1].heads, (std::vector<int>{0}));
    // The row carries the monster's defence, the third number given to monster().
    EXPECT_EQ(rows[0].def, 20);
    for (const auto& row : rows) {
        EXPECT_EQ(row.hpAfter, row.hpBefore - row.damage) << row.sid;
        EXPECT_GT(row.damage, 0) << row.sid;
    }
    EXPECT_EQ(rows[1].hpBefore, 300);
    EXPECT_EQ(rows[1].damage, 300) << "capped at the HP before the turn";
    // On a recorded turn the lists move to comboData, and the working lists checked below are
    // empty for the next turn.
    EXPECT_EQ(report().comboData()[0], (std::vector<int>{5, 3}));
    EXPECT_EQ(report().comboData()[1], (std::vector<int>{3}));
    EXPECT_EQ(report().comboNum(), 4);
    EXPECT_EQ(report().boutIndex(), 0);
    EXPECT_GT(report().petTotalAttack(), 0);
    for (const auto& list : report().comboBlockArr) EXPECT_TRUE(list.empty());
    // Raised when the turn set a record, the flag is down again once the turn's data are stored.
    EXPECT_FALSE(report().pInvalid);
}

TEST_F(DamageReport, AHeartOnlyTurnIsNotRecordedAndItsListsAreEmptied) {
    PlayerData::instance().petsForBattle[0] = pet(0, 100, 1000, 50);
    start(verified({monster(2, 10000, 0, 50)}));
    ctrl().addEffect({100, 500}, 1, 0, 3);
    BattleState::setCurrState(BattleState::REMOVE_COMBO);
    until(BattleState::WAITING_FOR_INPUT);
    // The fire turn sets the record that the heart turn must leave alone.
    const auto recorded = report().petToMonData.size();
    const int record = report().petTotalAttack();
    ASSERT_EQ(recorded, 1u);

    // Leaves the hearts something to heal, so that the turn has an effect although no pet attacks.
    ctrl().setCurrHP(500);
    ctrl().addEffect({100, 500}, 1, 5, 3);
    EXPECT_EQ(report().comboBlockArr[5], (std::vector<int>{3}));
    BattleState::setCurrState(BattleState::REMOVE_COMBO);
    until(BattleState::WAITING_FOR_INPUT);
    EXPECT_EQ(report().petToMonData.size(), recorded);
    EXPECT_EQ(report().petTotalAttack(), record);
    EXPECT_EQ(report().comboData()[0], (std::vector<int>{3}));
    EXPECT_TRUE(report().comboData()[5].empty());
    // Emptied although the turn was not recorded; otherwise this 3 would be counted again with the
    // next attack.
    EXPECT_TRUE(report().comboBlockArr[5].empty());
}

TEST_F(DamageReport, TheStrongestMonsterTurnKeepsItsAttackersAndTheHpAroundIt) {
    PlayerData::instance().petsForBattle[0] = pet(0, 10, 1000, 0);
    // Both monsters have a countdown of 1 and strike in the same turn, with attacks of 70 and 50.
    start(verified({withSid(monster(0, 1000, 0, 1, 70), "5"), withSid(monster(0, 1000, 0, 1, 50), "6")}));
    // NaN equals nothing, not even itself, so the unset value can be recognised by isnan alone.
    EXPECT_TRUE(std::isnan(report().pDef)) << "unset before any monster turn";
    ctrl().setDefend(0.5, 3);
    ctrl().playerAttackComplete();
    until(BattleState::WAITING_FOR_INPUT);
    // The stance halves the blows, 35 + 25 = 60, while the report below keeps the full attacks, 70
    // + 50 = 120.
    EXPECT_EQ(ctrl().currHP(), 1000 - 60);
    const auto& rows = report().monToPetData;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].sid, 5);
    EXPECT_EQ(rows[0].attack, 70);
    EXPECT_EQ(rows[1].sid, 6);
    EXPECT_EQ(report().mTotalAttack(), 120);
    EXPECT_EQ(report().pHPBeforeHurt, 1000);
    EXPECT_EQ(report().pHP, 940);
    EXPECT_DOUBLE_EQ(report().pDef, 0.5);
    EXPECT_FALSE(report().mInvalid);

    // An equal turn later leaves the first recorded.
    ctrl().playerAttackComplete();
    until(BattleState::WAITING_FOR_INPUT);
    // The second turn began at 940 HP, so a replaced record would show 940 here instead of 1000.
    EXPECT_EQ(report().pHPBeforeHurt, 1000);
    EXPECT_EQ(report().pHP, 940);
}

TEST_F(DamageReport, TheTwoCallsCarryTheReportInTheirArgumentOrder) {
    auto& pd = PlayerData::instance();
    pd.petLeader = pet(0, 10);
    pd.petLeader->lskillId = 11;
    pd.mercenary->pet = pet(1, 10);
    pd.mercenary->pet->lskillId = 22;
    pd.mercenary->isFriend = false;  // a stranger's leader skill is reported all the same
    VerifyBattle v;
    // The total goes first, because a new record empties the rows; rows filled in earlier would be
    // lost.
    v.setMTotalAttack(90);
    v.monToPetData = {{5, 70}, {6, 20}};
    v.pHPBeforeHurt = 400;
    // Stores the stance factor and the HP after the blow, which become the second and the last
    // argument.
    v.storeMonsterAttackData(0.5, 355);
    v.setPetTotalAttack(300);
    v.comboBlockArr[0] = {5, 3};
    v.comboBlockArr[5] = {4};
    v.petToMonData = {{12, {0, 5}, 20, 250, 1000, 750}};
    // Comes after the lists are filled, since it stores them together with the combo number 3 and
    // the bout index 1.
    v.storePetAttackData(3, 1);

    auto m = v.verifyMonsterAttack();
    EXPECT_EQ(m.name, "monsterDamage");
    const WireValue::Array wantM{WireValue::array({WireValue::array({5, 70}), WireValue::array({6, 20})}), 0.5, 11,
                                 22, 400, 355};
    // The whole argument lists are compared, so a swapped pair such as 400 and 355 fails.
    EXPECT_EQ(m.args, wantM);

    auto p = v.verifyPetAttack("k-9");
    EXPECT_EQ(p.name, "petDamage");
    // One list is sent for each of the six block types, empty ones included, because the position
    // alone tells the type.
    const WireValue::Array wantP{
        "k-9",
        WireValue::array({WireValue::array({5, 3}), WireValue::array(), WireValue::array(), WireValue::array(),
                          WireValue::array(), WireValue::array({4})}),
        3,
        1,
        WireValue::array({WireValue::array({12, WireValue::array({0, 5}), 20, 250, 1000, 750})}),
        11,
        22};
    EXPECT_EQ(p.args, wantP);

    // Without leader or mercenary pets the ids are -1; an unrecorded monster turn sends no rows and
    // a stance factor that is not a number.
    pd.petLeader = nullptr;
    pd.mercenary->pet = nullptr;
    VerifyBattle empty;
    auto e = empty.verifyMonsterAttack();
    ASSERT_EQ(e.args.size(), 6u);
    EXPECT_TRUE(e.args[0].items().empty());
    // NaN still counts as a number, so this line rules out a null or missing value and the next
    // one an ordinary number.
    EXPECT_TRUE(e.args[1].isNumber());
    EXPECT_TRUE(std::isnan(e.args[1].asNumber(0)));
    EXPECT_EQ(e.args[2].asInt(0), -1);
    EXPECT_EQ(e.args[3].asInt(0), -1);
}

TEST_F(DamageReport, ASecondVerifiedBattleReportsOnlyItsOwnTurns) {
    PlayerData::instance().petsForBattle[0] = pet(0, 100, 1000, 0);
    // With a countdown of 1 the monster strikes back in the same turn, so both halves of the first
    // report hold rows.
    start(verified({monster(2, 10000, 0, 1, 30)}));
    ctrl().addEffect({100, 500}, 1, 0, 3);
    BattleState::setCurrState(BattleState::REMOVE_COMBO);
    until(BattleState::WAITING_FOR_INPUT);
    ASSERT_FALSE(report().petToMonData.empty());
    ASSERT_FALSE(report().monToPetData.empty());
    // The old battle and its blocks have to go before the same controller starts the next one.
    ctrl().clearBattle();
    board().clearChess();

    start(verified({monster(2, 10000, 0, 50)}));
    // No turn has been played in the second battle yet, so whatever stood here would be left over
    // from the first.
    EXPECT_EQ(report().petTotalAttack(), 0);
    EXPECT_EQ(report().mTotalAttack(), 0);
    EXPECT_TRUE(report().petToMonData.empty());
    EXPECT_TRUE(report().monToPetData.empty());
    EXPECT_EQ(report().pHPBeforeHurt, 0);

    // A battle without the flag keeps no report.
    ctrl().clearBattle();
    board().clearChess();
    start(makeBattle({monster(2, 10000, 0, 50)}));
    EXPECT_EQ(ctrl().verify, nullptr);
}
