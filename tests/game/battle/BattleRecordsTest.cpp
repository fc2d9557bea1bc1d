/*
 * Checks the plain battle records without any screen: how a monster id is padded, how drops are
 * stored by kind, and how a battle sorts its bouts, adds up its money and clears itself.
 */
#include <gtest/gtest.h>

#include "game/data/vo/BattleVO.hpp"
#include "game/data/vo/MonsterVO.hpp"

using namespace velmora;

TEST(BattleRecords, MonsterIdIsZeroFilledToThreeCharacters) {
    struct Case {
        const char* in;
        const char* id;
        int sid;
    };
    for (const Case& c : {Case{"7", "007", 7}, Case{"12", "012", 12}, Case{"123", "123", 123}, Case{"1234", "1234", 1234},
                          Case{"007", "007", 7}}) {
        MonsterVO m;
        m.setId(c.in);
        EXPECT_EQ(m.id(), c.id) << c.in;
        EXPECT_EQ(m.sid, c.sid) << c.in;
    }
}

TEST(BattleRecords, DropGoodsByKind) {
    MonsterVO m;
    // Kind 2 sets neither the coin nor the pet drop, so both fields keep their unset value of -1.
    m.dropGoods(2, 50);
    EXPECT_EQ(m.dropCoin, -1);
    EXPECT_EQ(m.dropPetID, -1);
    m.dropGoods(MonsterVO::DROP_MONEY, 40);
    m.dropGoods(MonsterVO::DROP_PET, 9);
    EXPECT_EQ(m.dropCoin, 40);
    EXPECT_EQ(m.dropPetID, 9);
}

TEST(BattleRecords, BoutsSortedMoneyCountedAndCleared) {
    BattleVO b;
    b.clear();
    EXPECT_TRUE(b.bouts.empty());
    for (int id : {3, 1, 2}) {
        auto bout = std::make_shared<BoutVO>();
        bout->id = id;
        auto m = std::make_shared<MonsterVO>();
        m->coin = 10 * id;
        m->dropCoin = id == 1 ? 0 : (id == 2 ? -1 : 5);
        bout->monsters.push_back(m);
        b.bouts.push_back(bout);
    }
    b.sortBouts();
    ASSERT_EQ(b.bouts.size(), 3u);
    EXPECT_EQ(b.bouts[0]->id, 1);
    EXPECT_EQ(b.bouts[1]->id, 2);
    EXPECT_EQ(b.bouts[2]->id, 3);
    // Coins 10 + 20 + 30, and only the drop above 0 (5).
    EXPECT_EQ(b.getMoney(), 65);
    // Holding a second pointer keeps this bout alive after the list drops it, which shows that
    // clear() also empties the monsters inside the bout.
    auto kept = b.bouts[0];
    b.clear();
    EXPECT_TRUE(b.bouts.empty());
    EXPECT_TRUE(kept->monsters.empty());
}
