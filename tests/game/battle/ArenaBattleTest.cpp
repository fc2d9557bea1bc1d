// The arena battle on the shipped battle screen: the wall's ten segments and the rival pets they
// uncover, the target choice among uncovered pets, and the rival's strike after every move.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/battle/BattlePVPPanel.hpp"
#include "game/battle/BoutNumSP.hpp"
#include "game/battle/EnemyPetCell.hpp"
#include "game/battle/PlayerPetCell.hpp"
#include "game/data/vo/BattlePVPVO.hpp"
#include "org/module/ui/battle/BattleScreenStage.hpp"
#include "org/module/ui/common/component/ShadowText_CP.hpp"

using namespace velmora;
using velmora::testing::BattleScreenStage;

namespace {

// Plays arena fights without a server, against a rival built by hand. Each test calls open(),
// which sets up the player's team, hands the rival to the screen and runs frames until the first
// move is possible; only then are there team pets to shoot with. hitWall() then sends damage
// through the panel. The tests read the outcome from the controller and the panel, which are
// reached through static accessors and so carry state from one fight to the next within a test.
class Arena : public ::testing::Test {
protected:
    BattleScreenStage world;

    static BattleController& ctrl() { return BattleController::instance(); }
    static BattlePVPPanel& panel() { return *BattlePVPPanel::instance(); }
    static int state() { return BattleState::currState(); }
    // A missing curtain counts as standing still, and one moving half is enough to count as
    // moving.
    static bool curtainMoving() {
        auto& c = ctrl().boutNumSP;
        return c && (rt::Tween::isTweening(c->leftHalf().get()) || rt::Tween::isTweening(c->rightHalf().get()));
    }
    // Tests the condition before each frame, so one that already holds costs no frame, and once
    // more after the last frame.
    bool until(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.frames(1);
        }
        return done();
    }
    // A rival of five pets (position = index) with the given wall, the attack of pet i being 10 + i.
    static std::shared_ptr<BattlePVPVO> rival(int wallDef, int pets = 5) {
        auto r = std::make_shared<BattlePVPVO>();
        r->rivalID = "npc-1";
        r->name = "Rowan";
        r->level = 12;
        r->wallDef = wallDef;
        for (int i = 0; i < pets; ++i) {
            auto p = std::make_shared<PetVO>();
            p->setID_prefix(1 + 3 * i);
            p->element = i;
            p->position = i;
            // With five pets the attacks are 10 to 14, 60 in all, which the strike test relies on.
            p->atkCurrent = 10 + i;
            p->hpCurrent = 300;
            r->petTeam.push_back(p);
        }
        return r;
    }
    // Opens the arena battle as the arena screen does and waits for the first move.
    void open(const std::shared_ptr<BattlePVPVO>& r) {
        BattleScreenStage::battle(1);  // the player's team
        world.arrive();
        world.screen->updata(r);
        // The input state alone does not end the wait: a curtain half still in motion keeps it
        // going.
        ASSERT_TRUE(until([] { return state() == BattleState::WAITING_FOR_INPUT && !curtainMoving(); }));
    }
    // One wall shot of the given strength from the first team pet, landed at once.
    void hitWall(int damage) {
        PlayerPetCell& head = *ctrl().petHeadArr.at(0);
        // The attack is set to the damage itself, so the wall loses exactly this number. No frames
        // run between the shot and its landing, and callers can check the wall straight away.
        head.setCurrAttack(damage);
        head.isAttack = true;
        panel().missleWall(head);
        panel().attackEnemy();
    }
    static std::vector<int> uncovered() {
        std::vector<int> out;
        for (const auto& c : panel().enemyPetArr)
            if (c->isExpose()) out.push_back(c->position());
        return out;
    }
};

TEST_F(Arena, WallFallsInTenSegmentsFromTheRightAndUncoversThePetsItHid) {
    // The damage is that of this one shot; the other fields are the totals expected once it has
    // landed.
    struct Step {
        int damage;
        int fallen;
        bool allDown;
        std::vector<int> uncovered;
        std::string hpText;
    };
    struct Case {
        int wallDef;
        std::vector<Step> steps;
    };
    // Every two fallen segments uncover one pet, starting at position 4. A wall of 100 has
    // segments of 10: 19 lost fells one and uncovers nobody, 20 lost fells two and uncovers pet 4,
    // and 65 lost fells six and uncovers 4, 3 and 2.
    const Case cases[] = {
        {100,
         {{19, 1, false, {}, "81/100"},
          {1, 2, false, {4}, "80/100"},
          {45, 6, false, {4, 3, 2}, "35/100"},
          {35, 10, true, {0, 1, 2, 3, 4}, ""}}},
        // 95 falls in segments of 9: the wall is down once 90 are lost, and keeps its last text.
        {95, {{90, 10, true, {0, 1, 2, 3, 4}, "5/95"}, {5, 10, true, {0, 1, 2, 3, 4}, "5/95"}}},
        // Below 10 the segments are 1 HP each and the wall is down when its HP is gone.
        {5, {{3, 3, false, {4}, "2/5"}, {2, 10, true, {0, 1, 2, 3, 4}, ""}}},
        {0, {{7, 10, true, {0, 1, 2, 3, 4}, ""}}},
    };
    for (const Case& c : cases) {
        open(rival(c.wallDef));
        EXPECT_EQ(panel().rivalHP()->text(), c.wallDef > 0 ? std::to_string(c.wallDef) + "/" + std::to_string(c.wallDef) : "");
        // A tenth of 5 or of 0 rounds down to 0 in whole numbers, yet a segment must keep at least
        // 1 HP.
        EXPECT_GE(panel().unitWallHP, 1);
        for (const Step& s : c.steps) {
            hitWall(s.damage);
            EXPECT_EQ(panel().destoryWallNum, s.fallen) << c.wallDef << " after " << s.damage;
            EXPECT_EQ(panel().destoryAllWall, s.allDown) << c.wallDef;
            // Both lists are sorted because only the set of uncovered positions matters, not their
            // order.
            auto got = uncovered();
            std::sort(got.begin(), got.end());
            auto want = s.uncovered;
            std::sort(want.begin(), want.end());
            EXPECT_EQ(got, want) << c.wallDef << " after " << s.damage;
            EXPECT_EQ(panel().rivalHP()->text(), s.hpText) << c.wallDef;
        }
        // The next case opens on the same stage, so the panel is emptied of this rival first.
        panel().clear();
    }
}

TEST_F(Arena, TheWallPictureShowsTheSegmentsStillStanding) {
    open(rival(100));
    // A picture faded to alpha 0 counts as gone even if it is still marked visible.
    auto visible = [] {
        std::vector<std::string> out;
        for (int i = 0; i < panel().defendWall->numChildren(); ++i) {
            auto c = panel().defendWall->getChildAt(i);
            if (c->visible() && c->alpha() > 0) out.push_back(c->name());
        }
        return out;
    };
    ASSERT_EQ(panel().defendWall->numChildren(), 10);
    EXPECT_EQ(visible(), (std::vector<std::string>{"wall1"}));
    hitWall(30);
    // The old picture is still being tweened after the hit, so the check waits for that to end.
    // Three fallen segments then show wall4: the number is the fallen segments plus one.
    ASSERT_TRUE(until([] { return !rt::Tween::isTweening(panel().defendWall->getChildByName("wall1").get()); }, 20));
    EXPECT_EQ(visible(), (std::vector<std::string>{"wall4"}));
}

TEST_F(Arena, SingleShotsGoToTheOneUncoveredPetEvenWhenSpentAndToTheWallWhenAllAreSpent) {
    open(rival(100));
    hitWall(40);  // positions 4 and 3 uncovered
    ASSERT_TRUE(until([] { return state() != BattleState::ATTACK_MONSTER_WAIT; }, 200));
    ASSERT_EQ(panel().exposePetArr.size(), 2u);
    // Only tempHP is emptied; the pets stay in the list of uncovered ones, which is the case
    // selectPet() has to tell apart.
    for (auto& c : panel().exposePetArr) c->tempHP = 0;
    EXPECT_EQ(panel().selectPet(0), nullptr) << "all uncovered pets spent: the shot goes to the wall";
    panel().exposePetArr.pop_back();
    ASSERT_EQ(panel().exposePetArr.size(), 1u);
    EXPECT_EQ(panel().selectPet(0), panel().exposePetArr.front().get()) << "the only one, whatever its HP";
}

TEST_F(Arena, TheRivalStrikesWithAllItsLivingPetsAfterAMoveThatClearedNothing) {
    open(rival(100));
    const int before = ctrl().currHP();
    EXPECT_EQ(panel().getEnemyAttack(), 10 + 11 + 12 + 13 + 14);
    // Ends the player's move directly, with no shot fired, so all five rival pets are alive to
    // strike.
    ctrl().playerAttackComplete();
    ASSERT_EQ(state(), BattleState::MONSTER_ATTACK);
    ASSERT_TRUE(until([] { return state() == BattleState::WAITING_FOR_INPUT; }, 200));
    // The whole 60 comes off the player's HP, with nothing held back.
    EXPECT_EQ(ctrl().currHP(), before - 60);
    EXPECT_TRUE(ctrl().isPVP);
    EXPECT_FALSE(BattleState::EnableSkill());
    EXPECT_FALSE(PlayerData::instance().isInBattle) << "an arena battle is never saved";
    EXPECT_EQ(ctrl().petHeadArr.size(), 5u) << "no mercenary";
}

}  // namespace
