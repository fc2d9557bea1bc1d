// The merge result record: what it reads from the merge reply, how it steps through the levels
// gained and what it writes into the player's pet.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/module/ui/petCompound/vo/PetCompoundResult_POP_VO.hpp"
#include "support/OwnedPets.hpp"

namespace velmora {
namespace {

using Row = PetCompoundResult_POP_VO::Row;

class MergeRecord : public ::testing::Test {
protected:
    void SetUp() override { Singleton<PlayerData>::destroy(); }
    void TearDown() override { Singleton<PlayerData>::destroy(); }

    // The player's pet: level 4, HP 400, attack 40, recovery 4, 30 of 100 experience, skill 2.
    static std::shared_ptr<PetVO> pet() {
        auto vo = std::make_shared<PetVO>();
        vo->setID_prefix(7);
        vo->setUID("500");
        vo->lvCurrent = 4;
        vo->hpCurrent = 400;
        vo->atkCurrent = 40;
        vo->healCurrent = 4;
        vo->expCurrent = 30;
        vo->expTotal = 100;
        vo->skillLV = 2;
        vo->lskillLV = 3;
        vo->position = 1;
        return testing::ownPet(vo, 1);
    }
    static WireValue row(int lv, int hp, int atk, int heal, int need) {
        return WireValue::array({lv, hp, atk, heal, need});
    }
    // The reply without its coin slot: kind 1, shared 900, final experience 55, skill level 3.
    static WireValue reply(WireValue::Array rows) {
        return WireValue::array({1, 900, 55, 3, WireValue::array(std::move(rows))});
    }
};

TEST_F(MergeRecord, ReadsTheReplyAndStartsFromThePetsOwnValues) {
    auto p = pet();
    PetCompoundResult_POP_VO r(p, {nullptr, p}, reply({row(5, 510, 52, 6, 120), row(6, 620, 64, 8, 150)}));
    EXPECT_EQ(r.petVO(), p);
    EXPECT_EQ(r.mats().size(), 2u);
    EXPECT_DOUBLE_EQ(r.compoundType(), 1);
    EXPECT_EQ(r.compoundExp(), 900);
    EXPECT_EQ(r.expCurrent(), 55);
    EXPECT_EQ(r.skillLV(), 3);
    EXPECT_EQ((std::vector<int>{r.lvCurrent(), r.hpCurrent(), r.atkCurrent(), r.healCurrent(), r.expTotal()}),
              (std::vector<int>{4, 400, 40, 4, 100}));
    // The second number of a row is HP, the third attack.
    r.setNextPetInfo();
    EXPECT_EQ((std::vector<int>{r.lvCurrent(), r.hpCurrent(), r.atkCurrent(), r.healCurrent(), r.expTotal()}),
              (std::vector<int>{5, 510, 52, 6, 120}));
}

TEST_F(MergeRecord, StepsThroughEachRowOnceAndHandsOutCopies) {
    auto p = pet();
    PetCompoundResult_POP_VO r(p, {}, reply({row(5, 1, 1, 1, 1), row(6, 2, 2, 2, 2), row(7, 3, 3, 3, 3)}));
    auto copy = r.data();
    copy.erase(copy.begin());
    EXPECT_EQ(r.data().size(), 3u);
    EXPECT_EQ(r.data().front(), (Row{5, 1, 1, 1, 1}));
    const int levels[] = {5, 6, 7, 7};
    for (int expected : levels) {
        r.setNextPetInfo();
        EXPECT_EQ(r.lvCurrent(), expected);
    }
    EXPECT_TRUE(r.data().empty());
}

// Whatever the animation reached, the pet ends with the last row, the final experience and skill
// level; with no rows only those two change; the kind, leader skill and team slot never do.
TEST_F(MergeRecord, WritesTheFinalValuesIntoTheOwnedPet) {
    struct Case {
        const char* name;
        WireValue::Array rows;
        int stepsFirst;
        std::vector<int> level_hp_atk_heal_need;
    } cases[] = {
        {"no level", {}, 0, {4, 400, 40, 4, 100}},
        {"two levels, none stepped", {row(5, 510, 52, 6, 120), row(6, 620, 64, 8, 150)}, 0, {6, 620, 64, 8, 150}},
        {"two levels, one stepped", {row(5, 510, 52, 6, 120), row(6, 620, 64, 8, 150)}, 1, {6, 620, 64, 8, 150}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Singleton<PlayerData>::destroy();
        auto p = pet();
        PetCompoundResult_POP_VO r(p, {}, reply(c.rows));
        for (int i = 0; i < c.stepsFirst; ++i) r.setNextPetInfo();
        r.setOwenPetInfo();
        EXPECT_EQ((std::vector<int>{p->lvCurrent, p->hpCurrent, p->atkCurrent, p->healCurrent, p->expTotal}),
                  c.level_hp_atk_heal_need);
        EXPECT_EQ(p->expCurrent, 55);
        EXPECT_EQ(p->skillLV, 3);
        EXPECT_EQ(p->id, 7);
        EXPECT_EQ(p->lskillLV, 3);
        EXPECT_EQ(p->position, 1);
    }
}

TEST_F(MergeRecord, APetNoLongerOwnedIsLeftAlone) {
    auto p = pet();
    PetCompoundResult_POP_VO r(p, {}, reply({row(9, 900, 90, 9, 300)}));
    PlayerData::instance().removePetOwnByUid("500");
    r.setOwenPetInfo();
    EXPECT_EQ(p->lvCurrent, 4);
    EXPECT_EQ(p->expCurrent, 30);
    EXPECT_EQ(p->skillLV, 2);
}

TEST_F(MergeRecord, AShortReplyReadsAsZerosAndFractionsAreCut) {
    auto p = pet();
    PetCompoundResult_POP_VO shortReply(p, {}, WireValue::array({2, 70}));
    EXPECT_EQ(shortReply.compoundExp(), 70);
    EXPECT_EQ(shortReply.expCurrent(), 0);
    EXPECT_EQ(shortReply.skillLV(), 0);
    EXPECT_TRUE(shortReply.data().empty());
    PetCompoundResult_POP_VO fractions(
        p, {}, WireValue::array({1, 10.9, 5.5, 1, WireValue::array({WireValue::array({5, 100.7, 20.2, 3.99, 40.5})})}));
    EXPECT_EQ(fractions.compoundExp(), 10);
    EXPECT_EQ(fractions.expCurrent(), 5);
    EXPECT_EQ(fractions.data().front(), (Row{5, 100, 20, 3, 40}));
}

}  // namespace
}  // namespace velmora
