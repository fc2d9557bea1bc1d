// A scripted player over real HTTP: tutorial steps, stage battles with rewards, level-ups and
// unlocks, team, merge (preview equals result), evolution, the three summons, selling, the shop and
// a rename, with the stored state checked after every step.
#include "GamePlayer.hpp"
#include "Rows.hpp"

#include <cmath>
#include <map>

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

namespace {

// The parts of a BSTART reply that the tests use. The fields after the bouts have no fixed
// position, because the bout list in front of them varies in length; readStart turns them into
// names. The key is what the caller hands to battleEnd.
struct BattleStartReply {
    int bouts = 0;
    std::string key;
    int experience = 0;
    int stamina = 0;
    std::vector<int> seen;
};

// Reads BSTART and checks its layout: bouts with ascending ids, 12-value monster rows.
BattleStartReply readStart(const WireValue& r) {
    // The checks use EXPECT because ASSERT macros return without a value and do not compile in a
    // function that returns one. A failed check is recorded and decoding goes on.
    BattleStartReply b;
    EXPECT_TRUE(r.isArray());
    b.bouts = static_cast<int>(r[0].asInt());
    EXPECT_GE(b.bouts, 1);
    // Bout i takes two elements: its id at 1 + 2i and its monster rows at 2 + 2i. The ids count
    // from 1, so the second bout has id 2 at index 3 and its rows at index 4.
    for (int i = 0; i < b.bouts; ++i) {
        EXPECT_EQ(r[static_cast<std::size_t>(1 + 2 * i)].asInt(), i + 1);
        const WireValue& mons = r[static_cast<std::size_t>(2 + 2 * i)];
        EXPECT_GE(mons.size(), 1u);
        for (const WireValue& m : mons.items()) {
            EXPECT_EQ(m.size(), 12u);
            EXPECT_TRUE(m[0].isText());
            EXPECT_EQ(m[0].text().size(), 3u);
            EXPECT_GT(m[3].asInt(), 0);  // hp
            EXPECT_GE(m[6].asInt(), 1);  // cd
        }
    }
    // What follows the bouts is found by offset from 2n. With 3 bouts the key is at 7, the
    // experience at 8, the seen list at 9, the energy left at 11, and the reply has 13 elements.
    const std::size_t n = static_cast<std::size_t>(b.bouts);
    EXPECT_TRUE(r[2 * n + 1].isText());
    b.key = r[2 * n + 1].text();
    b.experience = static_cast<int>(r[2 * n + 2].asInt());
    for (const WireValue& k : r[2 * n + 3].items()) b.seen.push_back(static_cast<int>(k.asInt()));
    b.stamina = static_cast<int>(r[2 * n + 5].asInt());
    EXPECT_GT(r[2 * n + 6].asNumber(), 1.0e12);
    EXPECT_EQ(r.size(), 2 * n + 7);
    return b;
}

// The parts of a battleEnd reply that the tests use. isAddFriend starts at -1 so that a value that
// was not read differs from the two real answers, 0 and 1.
struct BattleEndReply {
    int coins = 0, eggs = 0, firstPass = 0, gems = 0, staminaMax = 0, friendMax = 0, friendPoint = 0, isAddFriend = -1;
    std::vector<int> levels;
    std::vector<std::string> newPets;
};

// Decodes a battleEnd reply, whose layout depends on the egg count k in element 2. One 13-value
// pet row per egg starts at index 3 and pushes the rest back by k. With one egg the level list is
// at 4, the befriend flag at 11 and the size is 12; without eggs the size is 11.
BattleEndReply readEnd(const WireValue& r) {
    BattleEndReply e;
    e.coins = static_cast<int>(r[0][0].asInt());
    e.eggs = static_cast<int>(r[2][0].asInt());
    const std::size_t k = static_cast<std::size_t>(e.eggs);
    for (std::size_t i = 0; i < k; ++i) {
        EXPECT_EQ(r[3 + i].size(), 13u);
        e.newPets.push_back(r[3 + i][PetField::uid].text());
    }
    for (const WireValue& l : r[3 + k].items()) e.levels.push_back(static_cast<int>(l.asInt()));
    e.firstPass = static_cast<int>(r[4 + k].asInt());
    e.gems = static_cast<int>(r[5 + k].asInt());
    e.staminaMax = static_cast<int>(r[6 + k].asInt());
    e.friendMax = static_cast<int>(r[7 + k].asInt());
    // This list has one entry per egg, so its length must agree with the egg count read earlier.
    EXPECT_EQ(r[8 + k].size(), k);
    e.friendPoint = static_cast<int>(r[9 + k].asInt());
    e.isAddFriend = static_cast<int>(r[10 + k].asInt(-1));
    EXPECT_EQ(r.size(), 11 + k);
    return e;
}

// The client's result-screen walk: one level per requirement while the running experience reaches it.
std::pair<int, int> clientWalk(const Content& c, int level, int exp, int gained, const std::vector<int>& levels) {
    int require = c.level(level)->expRequire;
    int have = exp + gained;
    std::size_t next = 0;
    // The size test keeps the walk inside the list. If the server sends too few entries the walk
    // stops early, and the caller's comparison with the stored level and experience fails.
    while (have - require >= 0 && next < levels.size()) {
        have -= require;
        require = levels[next++];
        ++level;
    }
    EXPECT_EQ(next, levels.size()) << "the server sent levels the client's walk does not reach";
    return {level, have};
}

// The merge preview the client shows.
std::pair<int, int> mergePreview(const Content& c, const PetKind& target, int targetLevel,
                                 const std::vector<std::pair<int, int>>& materials /* kind, level */) {
    // Indexed by the material's star, which must therefore lie between 0 and 5.
    static const double f[] = {1, 1, 1.875, 4.5, 7.5, 10};
    int coin = 0, exp = 0;
    for (auto [kind, level] : materials) {
        const PetKind* m = c.kind(kind);
        coin += targetLevel * 100;
        // An expOut other than -1 is a fixed amount that ignores level and element. With -1 the
        // share grows with star and level, and a material of the target's element counts one and a
        // half times.
        double share = m->expOut != -1 ? m->expOut : 50 * f[m->star] * level * (m->element == target.element ? 1.5 : 1.0);
        // The fraction is cut after each material, not once at the end. Two shares of 421.875 give
        // 421 and then 842, while cutting the sum would give 843.
        exp = static_cast<int>(exp + share);
    }
    return {coin, exp};
}

// Returns the player's pet rows. Element 0 of the reply is the bag size, so the rows start at
// index 1.
std::vector<WireValue> ownedPets(GamePlayer& p) {
    WireValue info = p.ok("tutorialPetBattlePostion");
    std::vector<WireValue> out;
    for (std::size_t i = 1; i < info.size(); ++i) out.push_back(info[i]);
    return out;
}

}  // namespace

// One player goes through the whole script, and later steps live on what earlier ones left: the
// team and merge use pets owned after the two battles, the summons use the remaining gems and
// friend points, and the sale uses the pet from the last summon. Moving a block changes the
// balances and pets that the following blocks start from.
TEST(ServerGameScript, TutorialBattlesPetsSummonsShopAndRename) {
    GameWorld w;
    GamePlayer p(w, "device-script", "Script", 5);
    const Content& c = w.content();

    // Hourly refresh batch: five calls, their layouts.
    auto refresh = p.batch({call("getFriendPoint"), call("getSynsUserFriend"), call("recoverStamina"),
                            call("getUserFriendHistoryData"), call("synsTime")});
    ASSERT_EQ(refresh.results.size(), 5u);
    EXPECT_EQ(refresh.results[0][0].asInt(), c.start.friendPoint);
    EXPECT_EQ(refresh.results[1][0].asInt(), 0);
    EXPECT_EQ(refresh.results[2].size(), 4u);
    EXPECT_EQ(refresh.results[2][0].asInt(), c.start.stamina);
    EXPECT_EQ(refresh.results[3].size(), 2u);
    // Compared for equality, so the world's clock must stand still between the call and the check.
    EXPECT_EQ(static_cast<std::int64_t>(refresh.results[4][0].asNumber()), w.now());
    p.ok("finishTutorial", {1, 1});
    w.expectSound("refresh");

    // Level 1 of the tutorial, no mercenary. Level 2 is locked until level 1 is cleared.
    p.refused("battleStart", {1, 1, 2, "-1", -1, "-1"}, "locked level 2");
    // Read before the battle, since the end of the battle changes it. The same pattern of reading
    // first and comparing afterwards is used for the other balances.
    const int gold0 = p.field("gold");
    BattleStartReply s1 = readStart(p.ok("battleStart", {1, 1, 1, "-1", -1, "-1"}));
    EXPECT_EQ(s1.bouts, static_cast<int>(c.map(1)->bouts.size()));
    EXPECT_EQ(s1.experience, c.map(1)->experience);
    EXPECT_EQ(s1.stamina, c.start.stamina - c.map(1)->staminaCost);
    EXPECT_EQ(p.field("stamina"), s1.stamina);
    ASSERT_FALSE(s1.seen.empty());
    const int petsBefore = p.pets();
    BattleEndReply e1 = readEnd(p.ok("battleEnd", {s1.key}));
    EXPECT_EQ(e1.firstPass, 1);
    EXPECT_GE(e1.eggs, 1);  // level 1 always drops the egg the team lesson needs
    EXPECT_EQ(p.pets(), petsBefore + e1.eggs);
    // The battle may pay more than the map's own coins, so this is a lower bound. The exact check
    // is the next one, where the stored gold must have grown by just the amount in the reply.
    EXPECT_GE(e1.coins, c.map(1)->coins);
    EXPECT_EQ(p.field("gold"), gold0 + e1.coins);
    EXPECT_EQ(e1.isAddFriend, 1);  // no mercenary, nobody to befriend
    // The first end uses up the key. Repeating it must fail and leave the gold as it was, or one
    // battle could be paid twice.
    p.refused("battleEnd", {s1.key}, "second end for the same key");
    EXPECT_EQ(p.field("gold"), gold0 + e1.coins) << "a refused end grants nothing";
    p.ok("finishTutorial", {1, 2});
    // A login without the device record carries the cleared and the opened level.
    auto noRecord = w.s().login({call("playerLoginNoRecord", {p.uid, p.accountId, p.securityKey, "1"})});
    ASSERT_EQ(noRecord.results[0].size(), 15u);
    // Later calls of this player use the header values taken from this newest login.
    p.head = {noRecord.results[0][0].text(), p.uid, noRecord.results[0][2].text()};
    std::map<int, int> maps;
    // A row is a pair of one-element lists, the map id and its state. State 2 is cleared and 1 is
    // open. A map absent from the reply reads as 0 through operator[], so it fails the checks
    // below.
    for (const WireValue& row : noRecord.results[0][9].items()) maps[static_cast<int>(row[0][0].asInt())] = static_cast<int>(row[1][0].asInt());
    EXPECT_EQ(maps[1], 2);
    EXPECT_EQ(maps[c.map(1)->nextMapID], 1);
    w.expectSound("level 1");

    // Level 2 with an NPC mercenary: friend points, the level-up walk the client does.
    WireValue mercs = p.ok("getAllMercenary");
    ASSERT_GE(mercs.size(), 1u);
    const WireValue& merc = mercs[0];
    ASSERT_EQ(merc[5].size(), 13u);
    // Friend points, level and experience are taken after level 1 and before level 2, so the
    // differences below belong to this battle alone.
    const int fp0 = p.field("friend_point");
    const int level0 = p.field("level"), exp0 = p.field("exp_current");
    p.ok("recoverStamina");
    // The mercenary is named by owner, attack and pet uid, copied from its row in the list. Level
    // 1 passed "-1", -1 and "-1" here to go without one.
    BattleStartReply s2 = readStart(p.ok("battleStart", {1, 1, 2, merc[0].text(), merc[5][PetField::atk].asInt(), merc[5][PetField::uid].text()}));
    BattleEndReply e2 = readEnd(p.ok("battleEnd", {s2.key}));
    EXPECT_EQ(e2.friendPoint, fp0 + 10);
    EXPECT_EQ(e2.isAddFriend, 0);  // not a friend yet: the client offers to befriend
    // The experience gained comes from the start reply; the end reply brings the list of new
    // requirements. The walk needs both.
    auto [lv, ex] = clientWalk(c, level0, exp0, s2.experience, e2.levels);
    EXPECT_EQ(p.field("level"), lv);
    EXPECT_EQ(p.field("exp_current"), ex);
    EXPECT_GE(lv, 2) << "level 2's experience lifts a new player one level";
    EXPECT_EQ(p.field("stamina"), p.field("stamina_max")) << "a level-up refills energy";
    EXPECT_EQ(e2.staminaMax, p.field("stamina_max"));
    WireValue fpAfterInvite = p.ok("battleFriendInvited", {merc[0].text()});
    // Befriending after the battle pays nothing extra: the points are still those of the battle
    // end.
    EXPECT_EQ(fpAfterInvite[0].asInt(), e2.friendPoint);
    p.ok("finishTutorial", {2, 3});
    w.expectSound("level 2");

    // Team: the leader and an egg pet in slot 1; everything else to the reserve.
    std::vector<WireValue> pets = ownedPets(p);
    std::string leader, spare, spare2;
    // Position 0 is the leader. The first two other pets become the spares, so the asserts below
    // need at least three owned pets.
    for (const WireValue& pet : pets) {
        if (pet[PetField::position].asInt() == 0) leader = pet[PetField::uid].text();
        else if (spare.empty()) spare = pet[PetField::uid].text();
        else if (spare2.empty()) spare2 = pet[PetField::uid].text();
    }
    ASSERT_FALSE(leader.empty());
    ASSERT_FALSE(spare.empty());
    ASSERT_FALSE(spare2.empty());
    // The team is a flat list of uid and slot in turn, with both sent as text.
    EXPECT_EQ(p.ok("petBattlePostion", {WireValue::array({leader, "0", spare, "1"})})[0].asInt(), 1);
    // The refused teams must leave the saved one in place, because the first merge check needs the
    // spare to be still in slot 1.
    p.refused("petBattlePostion", {WireValue::array({spare, "1"})}, "no leader");
    p.refused("petBattlePostion", {WireValue::array({leader, "0", "9999999", "1"})}, "a pet of nobody");
    p.ok("finishTutorial", {3, 4});
    w.expectSound("team");

    // Merge: the reply's cost and experience equal the client's preview; materials are gone. The
    // second material is a 2-star pet of the target's element at level 3 (50 x 1.875 x 3 x 1.5, cut).
    p.refused("petMerge", {leader, WireValue::array({spare}), 1, 1, 1}, "a team member as material");
    // Saving a team with the leader alone sends the spare back to the reserve, which makes it
    // usable as a material.
    p.ok("petBattlePostion", {WireValue::array({leader, "0"})});
    const std::string sameElement = p.grantPet(6)[PetField::uid].text();
    w.sql("UPDATE pets SET level = 3 WHERE uid = '" + sameElement + "'");
    // Fetched again after the grant and the SQL update, so the preview works from the team and
    // levels now stored.
    pets = ownedPets(p);
    WireValue target, material;
    for (const WireValue& pet : pets) {
        if (pet[PetField::uid].text() == leader) target = pet;
        if (pet[PetField::uid].text() == spare) material = pet;
    }
    const PetKind* tk = c.kind(static_cast<int>(target[PetField::kind].asInt()));
    // The 1.5 bonus applies only when the elements match, so the worked figure of 421 rests on
    // this.
    ASSERT_EQ(c.kind(6)->element, tk->element);
    // Computed before petMerge, because the merge changes the target's level and removes the
    // materials that the preview reads.
    auto [pcoin, pexp] = mergePreview(c, *tk, static_cast<int>(target[PetField::level].asInt()),
                                      {{static_cast<int>(material[PetField::kind].asInt()), static_cast<int>(material[PetField::level].asInt())}, {6, 3}});
    const int goldBeforeMerge = p.field("gold");
    WireValue merged = p.ok("petMerge", {leader, WireValue::array({spare, sameElement}), 1, 1, 1});
    ASSERT_EQ(merged.size(), 6u);
    EXPECT_EQ(merged[0][0].asInt(), pcoin);
    EXPECT_EQ(merged[2].asInt(), pexp);
    EXPECT_EQ(p.field("gold"), goldBeforeMerge - pcoin);
    // The levels follow the pet curve: the experience before plus the share is what the levels used
    // plus what is left.
    int level = static_cast<int>(target[PetField::level].asInt());
    std::int64_t used = 0;
    for (const WireValue& row : merged[5].items()) {
        ASSERT_EQ(row.size(), 5u);
        // The requirement of the level being left is added before the next line raises the level.
        // From level 1 with two rows, the requirements of levels 1 and 2 are added, and the rows
        // must name levels 2 and 3.
        used += c.petExpRequire(*tk, level);
        // The increment inside the macro is fine because EXPECT_EQ evaluates its arguments once.
        // From here on level is the one just reached, which the stats and the next requirement
        // below rely on.
        EXPECT_EQ(row[0].asInt(), ++level);
        const PetRow stats = petStats(*tk, level);
        EXPECT_EQ(row[1].asInt(), stats.hp);  // HP before attack in the level rows
        EXPECT_EQ(row[2].asInt(), stats.atk);
        EXPECT_EQ(row[4].asInt(), c.petExpRequire(*tk, level));
    }
    EXPECT_GE(merged[5].size(), 1u) << "421 experience lifts a level-1 pet";
    // No experience is lost or invented: what the pet had plus the merge share equals what the
    // level-ups consumed plus the rest.
    EXPECT_EQ(target[PetField::exp].asInt() + pexp, used + merged[3].asInt());
    // A rest that still covered the next requirement would mean that a level-up was left out.
    EXPECT_LT(merged[3].asInt(), c.petExpRequire(*tk, level));
    EXPECT_EQ(w.sqlInt("SELECT COUNT(*) FROM pets WHERE uid IN ('" + spare + "', '" + sameElement + "')"), 0);
    // After the loop level holds the last level reached, so this also proves that the rows lead to
    // the stored result.
    EXPECT_EQ(w.sqlInt("SELECT level FROM pets WHERE uid = '" + leader + "'"), level);
    EXPECT_EQ(w.sqlInt("SELECT exp FROM pets WHERE uid = '" + leader + "'"), merged[3].asInt());
    p.refused("petMerge", {leader, WireValue::array({spare}), 1, 1, 1}, "material already used");
    p.ok("finishTutorial", {5, 6});
    w.expectSound("merge");

    // Evolution: kind 5 at its top level with one kind-5 material becomes kind 6 at level 1.
    const PetKind* k5 = c.kind(5);
    // An evoTo of -1 means the kind has no further form, which would make the rest of this block
    // meaningless.
    ASSERT_NE(k5->evoTo, -1);
    const std::string base = p.grantPet(5)[PetField::uid].text();
    const std::string mat5 = p.grantPet(5)[PetField::uid].text();
    p.refused("petEvoLution", {base, WireValue::array({mat5})}, "below the top level");
    // Only the base pet is raised to the top level. The material keeps the level it was granted
    // with, and the evolution must still accept it.
    w.sql("UPDATE pets SET level = " + std::to_string(k5->lvMax) + " WHERE uid = '" + base + "'");
    const std::string wrong = p.grantPet(9)[PetField::uid].text();
    p.refused("petEvoLution", {base, WireValue::array({wrong})}, "wrong material kinds");
    // Grants the full price, top level times the kind's cost, so the evolution cannot fail for
    // lack of coins whatever was spent before.
    p.grantGold(k5->lvMax * k5->evalutionCost);
    const int goldBeforeEvo = p.field("gold");
    WireValue evo = p.ok("petEvoLution", {base, WireValue::array({mat5})});
    ASSERT_EQ(evo.size(), 5u);
    EXPECT_EQ(evo[0].asInt(), k5->evoTo);
    EXPECT_EQ(evo[1].asInt(), 1);
    EXPECT_EQ(evo[3].asInt(), k5->lvMax * k5->evalutionCost);
    EXPECT_EQ(p.field("gold"), goldBeforeEvo - evo[3].asInt());
    // The pet evolves in place: the same uid now has the new kind, while the material's row is
    // gone.
    EXPECT_EQ(w.sqlInt("SELECT kind FROM pets WHERE uid = '" + base + "'"), k5->evoTo);
    EXPECT_EQ(w.sqlInt("SELECT COUNT(*) FROM pets WHERE uid = '" + mat5 + "'"), 0);
    w.expectSound("evolution");

    // Summons: daily (once a day), gems, friend points.
    WireValue daily = p.ok("petEggDialyDrop");
    ASSERT_EQ(daily.size(), 2u);
    EXPECT_EQ(daily[0].size(), 13u);
    EXPECT_EQ(daily[1].asInt(), 1);
    p.refused("petEggDialyDrop", {}, "second daily draw on the same day");
    // A full day moves the clock to the same time on the next day, so the draw is allowed again
    // and the count goes from 1 to 2.
    w.advance(24LL * 3600 * 1000);
    EXPECT_EQ(p.ok("petEggDialyDrop")[1].asInt(), 2) << "consecutive days count up";
    const int gems0 = p.field("diamond");
    // The script must still own the price at this point. Stopping here shows that cause instead of
    // a confusing refusal.
    ASSERT_GE(gems0, c.gemSummon.cost);
    WireValue gem = p.ok("petEggDiamondDrop");
    ASSERT_EQ(gem.size(), 5u);
    EXPECT_EQ(gem[0].size(), 13u);
    EXPECT_EQ(gem[2].asInt(), gems0 - c.gemSummon.cost);
    EXPECT_EQ(gem[3].asInt(), 1);
    const int fpBefore = p.field("friend_point");
    ASSERT_GE(fpBefore, c.friendSummon.cost);
    WireValue fps = p.ok("petEggFriendPointDrop");
    ASSERT_EQ(fps.size(), 3u);
    EXPECT_EQ(fps[1].asInt(), fpBefore - c.friendSummon.cost);
    EXPECT_EQ(fps[2].size(), 13u);
    w.expectSound("summons");

    // Selling: the price the client shows, coinOut x level.
    const WireValue sold = fps[2];
    // Kind and level come from the pet row in the summon reply, at 0 and 3. A kind with a coinOut
    // of 50 at level 1 would bring 50 coins.
    const int soldPrice = c.kind(static_cast<int>(sold[0].asInt()))->coinOut * static_cast<int>(sold[3].asInt());
    const int goldBeforeSell = p.field("gold");
    // The reply holds the new balance, not the price, hence the sum.
    EXPECT_EQ(p.ok("petSell", {WireValue::array({sold[PetField::uid].text()})})[1].asInt(), goldBeforeSell + soldPrice);
    p.refused("petSell", {WireValue::array({leader})}, "the leader");
    p.refused("petSell", {WireValue::array({sold[PetField::uid].text()})}, "already sold");
    w.expectSound("sell");

    // Shop: bag places, coins, energy refill (refused while full).
    p.grantGems(10);
    const int gems1 = p.field("diamond"), bag = p.field("bag_size_max"), gold1 = p.field("gold");
    WireValue bagReply = p.ok("diamondTransferPetBag");
    EXPECT_EQ(bagReply[1].asInt(), gems1 - 1);
    EXPECT_EQ(bagReply[2].asInt(), bag + 4);
    WireValue coins = p.ok("diamondTransferGlod", {2});
    // Balances are measured from gems1 and add up: 1 gem for the bag and 2 for the coins make 3,
    // and the refill makes 4. The refused calls in between must therefore cost nothing.
    EXPECT_EQ(coins[1].asInt(), gems1 - 3);
    EXPECT_EQ(coins[3].asInt(), gold1 + 11000);
    p.refused("diamondTransferGlod", {3}, "no 3-gem tile");
    p.refused("diamondTransferStaminaAndriod", {1}, "energy already full");
    p.ok("recoverStamina");
    // Starting a battle spends energy, so the bar is no longer full and the refill that was
    // refused above is accepted.
    p.ok("battleStart", {1, 1, 1, "-1", -1, "-1"});
    WireValue refill = p.ok("diamondTransferStaminaAndriod", {1});
    EXPECT_EQ(refill[1].asInt(), gems1 - 4);
    EXPECT_EQ(refill[2].asInt(), p.field("stamina_max"));
    w.expectSound("shop");

    // Rename.
    EXPECT_EQ(p.ok("playerRename", {"Renamed1"})[0].asInt(), 1);
    p.refused("playerRename", {"bad name!"}, "characters outside a-z, 0-9");
    GamePlayer other(w, "device-other", "Taken", 1);
    // The other player is called "Taken" and the request says "taken", so names that differ only
    // in case count as the same.
    p.refused("playerRename", {"taken"}, "a name of another player");
    // A new login shows that the name was stored and not just echoed in the rename reply.
    auto relog = w.s().login({call("playerLogin", {p.uid, p.accountId, p.securityKey, "1"})});
    EXPECT_EQ(relog.results[0][3][RecordField::name].text(), "Renamed1");
    w.expectSound("rename");
}

TEST(ServerGameScript, TutorialEndsWithTeamReloadAndTheLessonsHaveWhatTheyNeed) {
    GameWorld w;
    GamePlayer p(w, "device-tutorial", "Tutor", 9);
    // A player that spent everything still gets what the merge and summon lessons use.
    w.sql("UPDATE players SET gold = 0, diamond = 0 WHERE uid = '" + p.uid + "'");
    for (auto [from, to] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 4}, {4, 5}}) p.ok("finishTutorial", {from, to});
    // 100 coins is the merge price of one material for a level-1 target.
    EXPECT_GE(p.field("gold"), 100) << "coins for the merge lesson";
    // Pets outside the team have a negative position.
    EXPECT_GE(w.sqlInt("SELECT COUNT(*) FROM pets WHERE position < 0 AND owner = '" + p.uid + "'"), 1)
        << "a reserve pet for the team and merge lessons";
    for (auto [from, to] : std::vector<std::pair<int, int>>{{5, 6}, {6, 7}, {7, 8}}) p.ok("finishTutorial", {from, to});
    EXPECT_GE(p.field("diamond"), w.content().gemSummon.cost) << "gems for the summon lesson";
    // Drawing proves that the granted gems can be spent, not merely that the field shows them.
    p.ok("petEggDiamondDrop");
    p.ok("finishTutorial", {8, 9});
    EXPECT_EQ(p.field("tutorial_step"), 9);
    WireValue info = p.ok("tutorialPetBattlePostion");
    EXPECT_EQ(info[0].asInt(), p.field("bag_size_max"));
    // One element for the bag size, then one row per pet.
    EXPECT_EQ(info.size(), static_cast<std::size_t>(p.pets()) + 1);
    // Going back over a step grants nothing again.
    w.sql("UPDATE players SET diamond = 0 WHERE uid = '" + p.uid + "'");
    p.ok("finishTutorial", {9, 8});
    EXPECT_EQ(p.field("diamond"), 0);
    auto progress = w.s().login({call("getTutorialProgress")}, p.head);
    // The step back is stored: progress now reads 8, although 9 had been reached.
    EXPECT_EQ(progress.results[0][1][0].asInt(), 8);
    w.expectSound("tutorial");
}

TEST(ServerGameScript, SkipTutorialGrantsOnceAndReportsFiveValues) {
    GameWorld w;
    GamePlayer p(w, "device-skip", "Skipper", 1);
    const int gold = p.field("gold"), gems = p.field("diamond");
    WireValue r = p.ok("skipTutorial", {0, 1});
    ASSERT_EQ(r.size(), 5u);
    // Coins must match the configured amount exactly, while the gems below have only a lower
    // bound.
    EXPECT_EQ(r[3].asInt(), gold + w.content().tutorialSkipGold);
    EXPECT_GE(r[4].asInt(), gems + w.content().tutorialSkipDiamond);
    EXPECT_EQ(p.field("tutorial_step"), 8);
    // The second call is answered, not refused. Its reply must repeat the balances of the first
    // one.
    WireValue again = p.ok("skipTutorial", {0, 1});
    EXPECT_EQ(again[3].asInt(), r[3].asInt()) << "a second skip grants nothing";
    EXPECT_EQ(again[4].asInt(), r[4].asInt());
}
