/*
 * Drives battle turns through the real controller on the harness's stage and checks damage,
 * healing, targets, drops, countdowns and replays. Many tests skip the player's move: they add
 * groups with addEffect or damage with hurt, set the state by hand and run frames until a named
 * state, where they compare values. The order of those states matters, since damage is first
 * booked in tempHP and only later taken from currHP. A failure in until() ends that helper and not
 * the test, so the checks after it still run.
 */
#include "BattleHarness.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"

using namespace velmora;
using velmora::test::BattleHarness;
using velmora::test::background;

namespace {

class Turn : public BattleHarness {
protected:
    // Runs frames until the state machine is at the given state, failing after a limit.
    void until(int wanted) { ASSERT_GT(framesUntil(wanted, 2000), 0) << "state " << state(); }
    MonsterCell& cell(std::size_t i) { return *ctrl().monsterCellArr.at(i); }
    PlayerPetCell& head(std::size_t i) { return *ctrl().petHeadArr.at(i); }
};

}  // namespace

TEST_F(Turn, WorkedAttackExampleHitsEveryMonster) {
    PlayerData::instance().petsForBattle[0] = pet(0, 100);
    start(makeBattle({monster(2, 10000, 100, 50), monster(2, 10000, 100, 50)}));
    // A 3-group and then a 5-group of fire in a turn of two groups.
    ctrl().addEffect({100, 500}, 1, 0, 3);
    // A group of three counts 1.0 x 100 and a group of five 1.5 x 100, so the attack grows from
    // 100 to 250; the group of five also turns it on all monsters.
    EXPECT_EQ(head(0).currAttack(), 100);
    EXPECT_FALSE(head(0).attackAll);
    ctrl().addEffect({100, 500}, 2, 0, 5);
    EXPECT_EQ(head(0).currAttack(), 250);
    EXPECT_TRUE(head(0).attackAll);
    EXPECT_EQ(ctrl().comboDelegate().comboLen(), 1);  // the first group has no label
    // addEffect gathers the groups; entering REMOVE_COMBO starts the part of the turn that uses
    // them, without a block being moved.
    BattleState::setCurrState(BattleState::REMOVE_COMBO);
    until(BattleState::MISSLE_TO_MONSTERS);
    // Two groups multiply the attack by 1.25: 250 x 1.25 = 312.5, cut to 312.
    EXPECT_EQ(head(0).currAttack(), 312);
    until(BattleState::MISSLE_WAIT);
    // Element 0 deals double to element 2: 312 x 2 = 624, and the defence of 100 leaves 524 for
    // each monster.
    EXPECT_EQ(head(0).elementAttack, 624);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(cell(i).hurtValue(), 524);
        // tempHP drops as soon as the damage is booked, while currHP keeps its full value until
        // the monsters are attacked.
        EXPECT_EQ(cell(i).tempHP, 10000 - 524);
        EXPECT_EQ(cell(i).currHP(), 10000);
    }
    EXPECT_FALSE(head(0).isAttack);
    EXPECT_FALSE(head(0).attackAll);
    until(BattleState::ATTACK_MONSTER_WAIT);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(cell(i).currHP(), 10000 - 524);
    EXPECT_EQ(head(0).currAttack(), 0);
    until(BattleState::WAITING_FOR_INPUT);
    // The turn made combos: the skill charge rose.
    EXPECT_EQ(head(0).boutNum(), 1);
}

TEST_F(Turn, WorkedHealExampleAndHealCappedAtTotal) {
    PlayerData::instance().petsForBattle[0] = pet(1, 10, 1000, 200);
    start(makeBattle({monster(2, 10000, 0, 50)}));
    ctrl().setCurrHP(100);
    ctrl().addEffect({100, 500}, 1, 5, 4);
    EXPECT_EQ(ctrl().currHeal(), 250);
    ctrl().addEffect({100, 500}, 2, 3, 3);  // a group no pet has: no attack, one label
    BattleState::setCurrState(BattleState::REMOVE_COMBO);
    until(BattleState::MISSLE_TO_MONSTERS);
    // The group no pet has still makes this a turn of two: 250 x 1.25 = 312.5, cut to 312, which
    // lifts the HP from 100 to 412.
    EXPECT_EQ(ctrl().currHeal(), 312);
    until(BattleState::ATTACK_MONSTER_WAIT);
    EXPECT_EQ(ctrl().currHP(), 412);
    EXPECT_FALSE(ctrl().isHeal());
    EXPECT_EQ(head(0).boutNum(), 1);  // a heal-only turn still charges the skill
    until(BattleState::WAITING_FOR_INPUT);
    ctrl().addEffect({100, 500}, 1, 5, 6);  // 1.75 x 200 = 350, beyond the missing HP
    BattleState::setCurrState(BattleState::REMOVE_COMBO);
    until(BattleState::ATTACK_MONSTER_WAIT);
    EXPECT_EQ(ctrl().currHP(), 762);
    // 762 + 350 would be 1112, so the total of 1000 caps it; addPlayerHP is called directly here,
    // with no turn run.
    ctrl().addEffect({100, 500}, 1, 5, 6);
    ctrl().addPlayerHP();
    EXPECT_EQ(ctrl().currHP(), 1000);
}

TEST_F(Turn, DefenceAtBelowAndAboveTheAttack) {
    start(makeBattle({monster(0, 1000, 100, 50)}));
    struct Case {
        int attack;
        int damage;
    };
    // Damage is attack minus defence but at least 1: 102 - 100 = 2, while 101, 100 and 60 give 1.
    for (const Case& c : {Case{100, 1}, Case{60, 1}, Case{101, 1}, Case{102, 2}, Case{350, 250}}) {
        EXPECT_EQ(cell(0).calculateHurt(c.attack), c.damage) << c.attack;
    }
    auto& layer = *EffectLayer::instance();
    std::size_t shown = layer.hurtNumbers().size();
    // The minimum of 1 does not apply to a hit of 0: it adds no damage and shows no number.
    cell(0).hurt(0, 1);
    EXPECT_EQ(cell(0).hurtValue(), 0);
    EXPECT_EQ(layer.hurtNumbers().size(), shown);
    cell(0).hurt(102, 1);
    cell(0).hurt(100, 1);
    // 102 gives 2 and 100 gives the minimum of 1; hits add up in hurtValue until they are taken
    // from the HP.
    EXPECT_EQ(cell(0).hurtValue(), 3);
    auto numbers = layer.hurtNumbers();
    ASSERT_EQ(numbers.size(), shown + 2);
    // Numbers alternate sides, further out each time, in the hitting element's digits.
    auto centre = layer.globalToLocal(cell(0).getCenterToGlobel());
    EXPECT_DOUBLE_EQ(numbers[shown]->x(), centre.x - 20);
    EXPECT_DOUBLE_EQ(numbers[shown + 1]->x(), centre.x + 40);
    EXPECT_EQ(numbers[shown]->num(), 2);
    EXPECT_EQ(numbers[shown + 1]->color(), 1);
    // A broken defence of 100 at 0.25 counts as 25; 25 at 0.5 as 12.
    cell(0).setIsBreakDef(true);
    cell(0).breakDefValue = 0.25;
    EXPECT_EQ(cell(0).def(), 25);
    EXPECT_EQ(cell(0).calculateHurt(30), 5);
}

TEST_F(Turn, OverkillStopsAtZeroAndRealHurtIsCapped) {
    start(makeBattle({monster(0, 50, 0, 50), monster(0, 500, 0, 50)}));
    cell(0).hurt(80, 0);
    // realHurt is limited to the HP the monster has, so 80 against 50 counts as 50.
    EXPECT_EQ(cell(0).realHurt(), 50);
    cell(0).reduceHP();
    EXPECT_EQ(cell(0).currHP(), 0);
    // Damage written straight into the pending hurt does not lower tempHP.
    cell(1).setHurtValue(40);
    EXPECT_EQ(cell(1).tempHP, 500);
}

TEST_F(Turn, TargetChoiceByMultiplierThenLowestHpAndDefenceThenAim) {
    start(makeBattle({monster(0, 300, 0, 50), monster(2, 500, 0, 50), monster(2, 400, 0, 50)}));
    // Fire is strongest against wood: of the two wood monsters the one with less HP + defence.
    EXPECT_EQ(ctrl().selectMonster(0), &cell(2));
    // Water against fire.
    EXPECT_EQ(ctrl().selectMonster(1), &cell(0));
    // An aimed monster is chosen whatever its element while it has HP.
    ctrl().aimMonster(&cell(1));
    EXPECT_TRUE(cell(1).isAimed);
    EXPECT_EQ(ctrl().selectMonster(1), &cell(1));
    ctrl().aimMonster(&cell(1));
    EXPECT_FALSE(cell(1).isAimed);
    // Target choice goes by tempHP: a monster whose booked damage already kills it is passed over
    // even while its currHP is full, so here none is left.
    for (std::size_t i = 0; i < 3; ++i) cell(i).tempHP = 0;
    EXPECT_EQ(ctrl().selectMonster(0), nullptr);
}

TEST_F(Turn, EqualCandidatesFallToTheFirstInListOrder) {
    start(makeBattle({monster(2, 400, 10, 50), monster(2, 400, 10, 50)}));
    EXPECT_EQ(ctrl().selectMonster(0), &cell(0));
}

TEST_F(Turn, PoisonKillPaysCoinAndLaysDrops) {
    auto m = monster(1, 50, 0, 50);
    m->coin = 30;
    m->dropGoods(MonsterVO::DROP_MONEY, 20);
    m->dropGoods(MonsterVO::DROP_PET, 7);
    m->eggsytle = "egg_1";
    start(makeBattle({m}));
    // 100 poison against 50 HP kills the monster without an attack by a pet.
    cell(0).setIsPoison(true);
    cell(0).poisonHurt = 100;
    ctrl().playerAttackComplete();
    EXPECT_EQ(state(), BattleState::WAITING);
    // The drops wait for their collection at the bout's end.
    until(BattleState::REMOVE_DROP_WAIT);
    // The monster's own coin of 30 is already paid, whereas the dropped 20 still waits in golds
    // for its collection.
    EXPECT_EQ(ctrl().goldGotten(), 30);
    auto& layer = *EffectLayer::instance();
    ASSERT_EQ(layer.goods.size(), 2u);
    EXPECT_EQ(layer.goods[0]->name(), "egg");
    EXPECT_EQ(layer.goods[0]->bitmapDataClassName(), "egg_1");
    EXPECT_EQ(layer.goods[1]->name(), "coin");
    EXPECT_EQ(layer.golds, std::vector<int>{20});
    for (auto& d : layer.goods) EXPECT_TRUE(d->visible());
    EXPECT_TRUE(ctrl().monsterCellArr.empty());
}

TEST_F(Turn, MonsterWithoutDropsLaysNothing) {
    start(makeBattle({monster(1, 10, 0, 50)}));
    cell(0).hurt(100, 0);
    cell(0).effects.push_back(0);
    // The damage was booked by hand, so the turn is joined where it is taken from the HP.
    BattleState::setCurrState(BattleState::ATTACK_MONSTERS);
    until(BattleState::CHECK_NEXT_BOUT);
    EXPECT_TRUE(EffectLayer::instance()->goods.empty());
}

TEST_F(Turn, MoveThatClearsNothingPassesTheTurnAndOneThatSwapsNothingIsNoTurn) {
    PlayerData::instance().petsForBattle[0] = pet(0, 10, 1000, 0);
    start(makeBattle({monster(0, 1000, 0, 1, 70)}));
    // This must follow start(), which drops in a board of its own; here no neighbours match, so
    // the moves below clear nothing.
    layBoard(background());
    EXPECT_EQ(cell(0).cd(), 1);  // a record countdown of 1 always starts at 1
    press(2, 2);
    lift();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(ctrl().currHP(), 1000);
    EXPECT_EQ(cell(0).cd(), 1);
    // Out and back: the blocks are as before, yet the move counts.
    press(2, 2);
    moveToCell(2, 3);
    moveToCell(2, 2);
    lift();
    ASSERT_EQ(state(), BattleState::CHECK_MATCHING);
    frame();
    EXPECT_EQ(state(), BattleState::MONSTER_ATTACK);
    until(BattleState::WAITING_FOR_INPUT);
    // The countdown of 1 runs out in this turn, so the monster strikes for 70: 1000 - 70 = 930.
    EXPECT_EQ(ctrl().currHP(), 930);
    EXPECT_EQ(head(0).boutNum(), 0);  // no combo: no charge
}

TEST_F(Turn, FirstCountdownsLieBetweenOneAndTheRecord) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        // Seeding each round makes the draws repeatable, and over the sixty rounds each value from
        // 1 to 4 has to turn up.
        BattleRandom::seed(seed);
        auto c = ObjectPools::fetchMonsterCell();
        c->setMonster(monster(0, 10, 0, 4));
        EXPECT_GE(c->cd(), 1);
        EXPECT_LE(c->cd(), 4);
        seen.insert(c->cd());
        auto none = ObjectPools::fetchMonsterCell();
        none->setMonster(monster(0, 10, 0, 0));
        EXPECT_EQ(none->cd(), 0);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(Turn, PooledCellLentAgainStartsClean) {
    start(makeBattle({monster(0, 1000, 50, 50)}));
    // This copy of the pointer keeps hold of the cell after clearBattle() and shows whether the
    // pool hands out the same one.
    auto used = ctrl().monsterCellArr.front();
    used->hurt(500, 0);
    used->setIsPoison(true);
    used->poisonHurt = 9;
    used->setIsBreakDef(true);
    used->breakDefValue = 0.5;
    used->setBreakDefBout(2);
    used->effects = {0, 1};
    used->petsArr = {0};
    ctrl().aimMonster(used.get());
    ctrl().clearBattle();
    auto again = ObjectPools::fetchMonsterCell();
    // Without this identity the checks below could pass on a cell that was never used.
    EXPECT_EQ(again, used);
    again->setMonster(monster(1, 300, 50, 3));
    EXPECT_EQ(again->hurtValue(), 0);
    EXPECT_EQ(again->hurtNum, 0);
    EXPECT_FALSE(again->isPoison());
    EXPECT_EQ(again->poisonHurt, 0);
    EXPECT_FALSE(again->isBreakDef());
    EXPECT_EQ(again->def(), 50);
    EXPECT_FALSE(again->isAimed);
    EXPECT_TRUE(again->effects.empty());
    EXPECT_TRUE(again->petsArr.empty());
    EXPECT_EQ(again->tempHP, 300);
    EXPECT_EQ(again->currHP(), 300);
    EXPECT_DOUBLE_EQ(again->alpha(), 1);
}

TEST_F(Turn, SkillChargeTurnsFollowTheSkillLevel) {
    SkillVO s;
    s.id = 7;
    s.cd = 3;
    PlayerData::instance().skillDic[7] = s;
    SkillVO l;
    l.id = 8;
    l.cd = 8;
    PlayerData::instance().skillDic[8] = l;
    PlayerPetCell h(0);
    auto p = pet(0, 10);
    p->skillId = 7;
    p->skillLV = 5;
    h.setPetVO(p);
    // Each skill level above the first takes one turn off, but at least one remains: 3 - 4 becomes
    // 1, and 8 - 1 is 7.
    EXPECT_EQ(h.currCD(), 1);
    p->skillId = 8;
    p->skillLV = 2;
    h.setPetVO(p);
    EXPECT_EQ(h.currCD(), 7);
    h.setBoutNum(7);
    EXPECT_TRUE(h.skillCharged());
    h.setBoutNum(0);
    EXPECT_FALSE(h.skillCharged());
}

TEST_F(Turn, TeamWithGapsAndMercenaryLast) {
    auto& pd = PlayerData::instance();
    pd.petsForBattle[0] = pet(0, 10, 100, 10);
    pd.petsForBattle[3] = pet(1, 10, 200, 20);
    pd.mercenary->pet = pet(2, 10, 300, 30);
    start(makeBattle({monster(0, 10, 0, 5)}));
    // Empty slots get no head, so the list has three entries while index() keeps the team slot;
    // the mercenary takes slot 5.
    ASSERT_EQ(ctrl().petHeadArr.size(), 3u);
    EXPECT_EQ(head(0).index(), 0);
    EXPECT_EQ(head(1).index(), 3);
    EXPECT_EQ(head(2).index(), 5);
    EXPECT_EQ(ctrl().mercenaryCell.get(), &head(2));
    EXPECT_EQ(ctrl().totalHP(), 600);
    EXPECT_EQ(ctrl().totalHeal(), 60);
    // Placement follows the slot and not the list position: 4 + 106 x 3 = 322.
    EXPECT_DOUBLE_EQ(head(1).x(), 4 + 106 * 3);
}

TEST_F(Turn, SameSeedAndMovesReplayTheSameBattle) {
    auto play = [this](std::uint64_t seed) {
        // play runs three times in one test, so the battle and board of the previous run are
        // cleared first.
        ctrl().clearBattle();
        board().clearChess();
        PlayerData::instance().petsForBattle[0] = pet(0, 200);
        PlayerData::instance().petsForBattle[1] = pet(1, 200);
        start(makeBattle({monster(2, 100000, 10, 3), monster(0, 100000, 10, 2)}), seed);
        std::vector<int> trace;
        for (int move = 0; move < 6; ++move) {
            press(move % 5, move % 6);
            moveToCell(move % 5, (move + 1) % 6);
            moveToCell((move + 1) % 5, (move + 1) % 6);
            lift();
            for (int i = 0; i < 2000 && state() != BattleState::WAITING_FOR_INPUT; ++i) frame();
            // Each move records the 30 block types, the HP and countdown of each monster and the
            // player's HP, so runs that part ways at some move give different traces.
            for (auto& row : board().getChessBlock()) trace.insert(trace.end(), row.begin(), row.end());
            for (auto& c : ctrl().monsterCellArr) trace.push_back(c->currHP()), trace.push_back(c->cd());
            trace.push_back(ctrl().currHP());
        }
        return trace;
    };
    auto a = play(77);
    auto b = play(77);
    auto c = play(78);
    EXPECT_EQ(a, b);
    // Another seed has to change the trace, or the equality above would hold even if the seed were
    // ignored.
    EXPECT_NE(a, c);
}
