// Friends (invite, accept, refuse, delete, search, milestone gift, NPC answers, Facebook binding and
// the binding gift), the arena (enter, win, lose, rankings, log, season reward) and the news calls.
#include "GamePlayer.hpp"
#include "Rows.hpp"

#include <algorithm>

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

namespace {

// Looks for a row whose first value is the uid, which is where the friend and invitation lists
// keep it. An empty list gives false.
bool listHas(const WireValue& rows, const std::string& uid) {
    return std::any_of(rows.items().begin(), rows.items().end(), [&](const WireValue& r) { return r[0].text() == uid; });
}

}  // namespace

// Anna is the centre of the script: both others invite her, and she accepts one and refuses the
// other. Bert's friendship is then used for the mercenary flag and the lending points before it is
// removed, so the removal has to come after the battle.
TEST(ServerGameSocial, InvitationsBetweenPlayersAndNpcAnswers) {
    GameWorld w;
    GamePlayer a(w, "device-fa", "Anna", 1);
    GamePlayer b(w, "device-fb", "Bert", 5);
    GamePlayer c(w, "device-fc", "Cora", 9);

    // Search, then B and C invite A.
    WireValue found = b.ok("friendQuery", {a.uid});
    ASSERT_GE(found.size(), 6u);
    EXPECT_EQ(found[0].text(), a.uid);
    EXPECT_EQ(found[2].text(), "Anna");
    EXPECT_EQ(found[5].size(), 13u);
    // Both invitations are sent before Anna reads her list, so a single read must show two.
    b.ok("friendInvite", {a.uid});
    c.ok("friendInvite", {a.uid});
    b.refused("friendInvite", {b.uid}, "self");
    WireValue invited = a.ok("getFriendInvitedList");
    ASSERT_EQ(invited.size(), 2u);
    EXPECT_EQ(invited[0].size(), 8u);
    EXPECT_TRUE(listHas(invited, b.uid));

    // A accepts B and a vanished invitation, refuses C.
    WireValue accepted = a.ok("friendInvitedAccept", {WireValue::array({b.uid, "100999"})});
    ASSERT_EQ(accepted.size(), 4u);
    EXPECT_EQ(accepted[0].size(), 1u);
    EXPECT_EQ(accepted[0][0].text(), b.uid);
    EXPECT_EQ(accepted[1][0].asInt(), 1);
    EXPECT_EQ(accepted[2][0].text(), "100999");
    EXPECT_TRUE(accepted[2][1].isText());
    EXPECT_EQ(accepted[3].asInt(), 1);
    a.ok("friendInvitedRefuse", {WireValue::array({c.uid})});
    // Accepting removed Bert's invitation and refusing removed Cora's, so nothing is left.
    EXPECT_EQ(a.ok("getFriendInvitedList").size(), 0u);

    // Both see each other; B learns of the new friend once; rows carry nine values.
    WireValue aList = a.ok("getUserFriendList");
    ASSERT_EQ(aList.size(), 1u);
    EXPECT_EQ(aList[0].size(), 9u);
    EXPECT_TRUE(listHas(b.ok("getUserFriendList"), a.uid));
    // Reading the count of new friends also resets it, so the same call gives 1 and then 0.
    // Fetching the friend list just before does not use it up.
    EXPECT_EQ(b.ok("getSynsUserFriend")[0].asInt(), 1);
    EXPECT_EQ(b.ok("getSynsUserFriend")[0].asInt(), 0);
    b.refused("friendInvite", {a.uid}, "already friends");

    // A mercenary who is a friend is flagged, and the end reports there is no one to befriend.
    WireValue mercs = a.ok("getAllMercenary");
    auto bRow = std::find_if(mercs.items().begin(), mercs.items().end(), [&](const WireValue& r) { return r[0].text() == b.uid; });
    // The iterator is dereferenced below, which would be undefined for end(), so the test has to
    // stop here if Bert is not offered.
    ASSERT_NE(bRow, mercs.items().end());
    EXPECT_EQ((*bRow)[6].asInt(), 1);
    WireValue start = a.ok("battleStart", {1, 1, 1, b.uid, (*bRow)[5][PetField::atk].asInt(), (*bRow)[5][PetField::uid].text()});
    // The battle key follows the bouts, at 2n + 1 for n bouts: with 2 bouts that is index 5.
    const std::size_t n = static_cast<std::size_t>(start[0].asInt());
    // Taken before the battle end, which is the call expected to pay the lender.
    const int bPoints = b.field("friend_point");
    WireValue end = a.ok("battleEnd", {start[2 * n + 1].text()});
    // The befriend flag is the last element. Counting from the end avoids the shift that egg rows
    // cause in this reply.
    EXPECT_EQ(end[end.size() - 1].asInt(), 1);
    EXPECT_EQ(b.field("friend_point"), bPoints + 5) << "the helper's owner earns lending points";
    // The friendship row is selected by direction, Anna as owner and Bert as friend, and its time
    // must have been set by the battle.
    EXPECT_GT(w.sqlInt("SELECT last_battle_time FROM friends WHERE owner = '" + a.uid + "' AND friend = '" + b.uid + "'"), 0);

    // Removal is mutual.
    EXPECT_EQ(a.ok("deleteUserFriend", {WireValue::array({b.uid})})[0].asInt(), 1);
    EXPECT_EQ(b.ok("getUserFriendList").size(), 0u);
    // Removing someone who is no longer a friend is not an error; the reply just reports 0.
    EXPECT_EQ(a.ok("deleteUserFriend", {WireValue::array({b.uid})})[0].asInt(), 0);

    // An NPC answers after a while; the first friend makes the first milestone claimable once.
    a.ok("friendInvite", {"900003"});
    // The NPC has not answered yet. The friendship appears in a list fetched after the clock has
    // moved 61 seconds.
    EXPECT_FALSE(listHas(a.ok("getUserFriendList"), "900003"));
    w.advance(61 * 1000);
    EXPECT_TRUE(listHas(a.ok("getUserFriendList"), "900003"));
    WireValue history = a.ok("getUserFriendHistoryData");
    // The history counts friendships made, not those held: Bert was deleted and still counts, so
    // with the NPC the total is 2 although one friend is left.
    EXPECT_EQ(history[1].asInt(), 2);
    const FriendMilestone& first = w.content().milestones.front();
    // The refused choice must not use up the milestone, since the valid claim comes right after
    // it.
    a.refused("getUserFriendHistoryGift", {first.friendNum, 4}, "a kind the milestone does not offer");
    WireValue gift = a.ok("getUserFriendHistoryGift", {first.friendNum, first.petIds.front()});
    ASSERT_EQ(gift.size(), 13u);
    EXPECT_EQ(gift[0].asInt(), first.petIds.front());
    a.refused("getUserFriendHistoryGift", {first.friendNum, first.petIds.front()}, "claimed twice");
    // Element 0 lists the claimed milestones. Two refused claims and one accepted claim leave one
    // entry.
    EXPECT_EQ(a.ok("getUserFriendHistoryData")[0].size(), 1u);
    w.expectSound("friends");
}

TEST(ServerGameSocial, FacebookBindingGrantsTheBindingGiftOnce) {
    GameWorld w;
    GamePlayer a(w, "device-fbx", "Binder", 1);
    GamePlayer b(w, "device-fby", "Other", 5);
    // Asked before and after the binding, the same question goes from 0 to 1.
    EXPECT_EQ(a.ok("checkFaceIDLogin", {a.uid, "device-fbx", "fb-1", ""})[0].asInt(), 0);
    // Binding keeps the account: the reply carries the account id and security key the player
    // already had.
    WireValue bound = a.ok("faceIDLoginInGame", {"device-fbx", "fb-1", ""});
    EXPECT_EQ(bound[0].text(), a.accountId);
    EXPECT_EQ(bound[1].text(), a.securityKey);
    EXPECT_EQ(a.ok("checkFaceIDLogin", {a.uid, "device-fbx", "fb-1", ""})[0].asInt(), 1);
    // The binding is one to one. A bound Facebook id cannot go to a second account, and a bound
    // account cannot take a second id.
    b.refused("faceIDLoginInGame", {"device-fby", "fb-1", ""}, "a Facebook id of another account");
    a.refused("faceIDLoginInGame", {"device-fbx", "fb-2", ""}, "a second Facebook id");
    WireValue gift = a.ok("getBindGift", {a.accountId, a.securityKey});
    EXPECT_EQ(gift[0][0].asInt(), w.content().bindGiftKind);
    a.refused("getBindGift", {a.accountId, a.securityKey}, "claimed twice");
    // Bert's counterpart here sends the first player's real account id and key, and is still
    // refused, because they do not belong to the caller.
    b.refused("getBindGift", {a.accountId, a.securityKey}, "another player's account");
    w.expectSound("binding");
}

// Arena fights come in pairs of calls, an enter and then one end, either won or lost. The test
// keeps the ranks from the replies and compares them with the stored rows. The log, energy and
// season checks follow because they depend on the two fights finished first.
TEST(ServerGameArena, EnterWinLoseRankingsLogAndSeasonReward) {
    GameWorld w;
    GamePlayer p(w, "device-arena", "Gladia", 9);
    EXPECT_EQ(p.ok("isOpenPVP")[0].asInt(), 1);
    WireValue rivals = p.ok("getPVPPlayers");
    ASSERT_GE(rivals.size(), 1u);
    EXPECT_EQ(rivals[0].size(), 7u);
    WireValue top = p.ok("getPVPTop10Players");
    ASSERT_EQ(top.size(), 10u);
    EXPECT_EQ(top[0][2].asInt(), 1);

    // Win against the best-ranked rival offered: take its place.
    const WireValue rival = rivals[0];
    // Value 0 of a rival row is the uid and value 2 the place, where a smaller number is better.
    const int rivalRank = static_cast<int>(rival[2].asInt());
    const int energy = p.field("pvp_stamina");
    WireValue entered = p.ok("enterPVPBattleAndriod", {rival[0].text(), 0});
    ASSERT_EQ(entered.size(), 4u);
    ASSERT_EQ(entered[0].size(), 4u);
    EXPECT_GE(entered[0][3].size(), 1u);
    EXPECT_EQ(entered[0][3][0].size(), 10u);
    EXPECT_EQ(entered[2].asInt(), energy - 1);
    const int ownRank = static_cast<int>(entered[1].asInt());
    // The player must stand behind the rival, or winning would have no place to take.
    EXPECT_GT(ownRank, rivalRank);
    const int gold = p.field("gold");
    WireValue won = p.ok("endPVPBattle", {rival[0].text()});
    ASSERT_EQ(won.size(), 10u);
    EXPECT_EQ(won[1].asInt(), rivalRank);
    EXPECT_EQ(won[2].size(), 10u);
    EXPECT_EQ(won[3].asInt(), 1);
    EXPECT_EQ(p.field("gold"), gold + won[0].asInt());
    // A win swaps the two places. If place 12 beats place 7, the player holds 7 and the rival 12.
    EXPECT_EQ(w.sqlInt("SELECT pvp_ranking FROM players WHERE uid = '" + rival[0].text() + "'"), ownRank);
    p.refused("endPVPBattle", {rival[0].text()}, "a second end of the same fight");

    // A loss against a better-ranked rival keeps the player's place.
    WireValue better = p.ok("getPVPPlayers");
    ASSERT_GE(better.size(), 1u);
    const std::string r2 = better[0][0].text();
    // The first fight was closed by its end call, so a loss can be reported only after entering
    // again.
    p.ok("enterPVPBattleAndriod", {r2, 0});
    WireValue lost = p.ok("pvpBattleEndFail", {r2});
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_EQ(lost[0][1].asInt(), 0);
    EXPECT_EQ(lost[1].asInt(), 1);
    p.refused("pvpBattleEndFail", {r2}, "a second end of the same fight");
    EXPECT_EQ(p.field("pvp_ranking"), rivalRank) << "losing to a better-ranked rival keeps the place";

    WireValue log = p.ok("getPVPHistory", {p.uid});
    // Two fights were finished, and the refused second ends must not have added entries.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0][1].asInt(), 1);  // oldest first: the win
    EXPECT_EQ(log[1][1].asInt(), 0);
    p.refused("getPVPHistory", {"900001"}, "another player's log");

    // Arena energy runs out; a relive in an arena fight costs a gem.
    w.sql("UPDATE players SET pvp_stamina = 0, pvp_stamina_recover = " + std::to_string(w.now()) + " WHERE uid = '" + p.uid + "'");
    p.refused("enterPVPBattleAndriod", {better[0][0].text(), 0}, "no arena energy");
    // Entering costs one energy, so 180 seconds must bring back at least one.
    w.advance(180 * 1000);
    p.ok("enterPVPBattleAndriod", {p.ok("getPVPPlayers")[0][0].text(), 0});
    const int gems = p.field("diamond");
    // The reply gives the gems left after the relive.
    EXPECT_EQ(p.ok("battleHPRecover")[1].asInt(), gems - 1);
    // A stage battle started after that fight takes the next relive.
    w.advance(1000);
    WireValue stage = p.ok("battleStart", {1, 1, 1, "-1", -1, "-1"});
    const std::string stageKey = stage[2 * static_cast<std::size_t>(stage[0].asInt()) + 1].text();
    p.ok("battleLose", {stageKey});
    p.ok("battleHPRecover");
    // The battle was reported lost before the relive. If the relive had gone to the arena fight,
    // the key would still belong to a lost battle and this end would fail.
    EXPECT_FALSE(p.one("battleEnd", {stageKey}).isError()) << "the relive resumed the stage battle";

    // The season period ends: a reward for the place held, once.
    w.advance(150LL * 3600 * 1000);
    EXPECT_EQ(p.ok("isOpenPVP")[0].asInt(), 0);
    p.ok("recoverStamina");
    EXPECT_EQ(p.field("pvp_has_gift"), 1);
    const int goldBefore = p.field("gold");
    WireValue prize = p.ok("getPVPGift");
    ASSERT_EQ(prize.size(), 5u);
    EXPECT_EQ(p.field("gold"), goldBefore + prize[0].asInt());
    // Without this the balance check above would also pass for a reward of zero coins.
    EXPECT_GT(prize[0].asInt(), 0);
    p.refused("getPVPGift", {}, "claimed twice");
    w.expectSound("arena");
}

TEST(ServerGameNews, NewsRowsInTheRequestedLanguage) {
    GameWorld w;
    GamePlayer p(w, "device-news", "Reader", 1);
    WireValue fresh = p.ok("getFreshThing");
    ASSERT_EQ(fresh.size(), 1u);
    // The reply has a single element that holds the whole ticker, one row per configured item.
    ASSERT_EQ(fresh[0].size(), w.content().ticker.size());
    EXPECT_EQ(fresh[0][0][0].text(), w.content().ticker[0].en);
    // One news call with the row width it must return and the content list it is checked against.
    // The pointer refers to the world's content, which lives longer than the loop.
    struct Case {
        const char* call;
        std::size_t width;
        const std::vector<NewsItem>* items;
    };
    for (const Case& c : std::vector<Case>{{"getPetNews", 6, &w.content().petNews},
                                           {"andriodSeeNews", 5, &w.content().summonNews},
                                           {"getTeamNews", 5, &w.content().teamNews}}) {
        WireValue jp = p.ok(c.call, {"JP"});
        // The sizes must agree before the loop, since it uses the reply's index on the content
        // list.
        ASSERT_EQ(jp.size(), c.items->size()) << c.call;
        for (std::size_t i = 0; i < jp.size(); ++i) {
            EXPECT_EQ(jp[i].size(), c.width) << c.call;
            EXPECT_EQ(jp[i][3].text(), (*c.items)[i].newsData.jp) << c.call;
        }
        // An empty list has no first row to compare, so the English check is skipped for it.
        if (!c.items->empty()) {
            EXPECT_EQ(p.ok(c.call, {"EN"})[0][3].text(), c.items->front().newsData.en);
        }
    }
    WireValue notices = p.ok("getAllNotice");
    ASSERT_GE(notices.size(), 1u);
    EXPECT_EQ(notices[0].size(), 4u);
    WireValue att = p.ok("getDailyAttendanceGift", {"2025-12-28"});
    ASSERT_EQ(att.size(), 6u);
    // The gold is read after the gift call, so the reply must already include what that call paid.
    EXPECT_EQ(att[3].asInt(), p.field("gold"));
}

// The counterpart of the loss in the season test: there the rival stood higher and the place was
// kept, here the rival stands lower and the places are swapped.
TEST(ServerGameArena, ALossToAWorseRankedRivalGivesThePlaceAway) {
    GameWorld w;
    GamePlayer p(w, "device-arena2", "Topper", 1);
    // The player holds place 5 (the NPC there moves to the player's old, empty place).
    w.sql("UPDATE players SET pvp_ranking = 40 WHERE pvp_ranking = 5");
    // The order of the two updates matters. Had the player been put on place 5 first, the update
    // for place 5 would have moved both of them to 40.
    w.sql("UPDATE players SET pvp_ranking = 5 WHERE uid = '" + p.uid + "'");
    const std::string rival = "900008";  // place 8 in the content
    ASSERT_EQ(w.sqlInt("SELECT pvp_ranking FROM players WHERE uid = '" + rival + "'"), 8);
    p.ok("enterPVPBattleAndriod", {rival, 0});
    p.ok("pvpBattleEndFail", {rival});
    // From 5 against 8, the loss leaves the player on 8 and the rival on 5.
    EXPECT_EQ(p.field("pvp_ranking"), 8);
    EXPECT_EQ(w.sqlInt("SELECT pvp_ranking FROM players WHERE uid = '" + rival + "'"), 5);
    // Outside the top ten a worse-ranked player cannot be challenged.
    p.refused("enterPVPBattleAndriod", {"900030", 0}, "a rival ranked far below");
    // Counts the places that occur more than once. Rows without a positive place are left out,
    // because several players may share that value.
    EXPECT_EQ(w.sqlInt("SELECT COUNT(*) FROM (SELECT pvp_ranking FROM players WHERE pvp_ranking > 0 "
                       "GROUP BY pvp_ranking HAVING COUNT(*) > 1)"),
              0)
        << "no two players share a place";
}

TEST(ServerGameEnergy, RecoveryOverTheWireAndTheDropWindowBoost) {
    GameWorld w;
    GamePlayer p(w, "device-energy", "Energy", 1);
    p.ok("battleStart", {1, 1, 1, "-1", -1, "-1"});
    WireValue r0 = p.ok("recoverStamina");
    const int stamina = static_cast<int>(r0[0].asInt());
    const std::int64_t stamp = static_cast<std::int64_t>(r0[1].asNumber());
    EXPECT_EQ(stamp, w.now()) << "spending from a full bar starts the timer";
    // One second short of the 600-second interval, so no energy yet. This call must not restart
    // the timer either, or the single second added next would not complete the interval.
    w.advance(599 * 1000);
    EXPECT_EQ(p.ok("recoverStamina")[0].asInt(), stamina);
    w.advance(1000);
    WireValue r1 = p.ok("recoverStamina");
    EXPECT_EQ(r1[0].asInt(), stamina + 1);
    // The stored time moves on by one full interval for the one point gained.
    EXPECT_EQ(static_cast<std::int64_t>(r1[1].asNumber()), stamp + 600 * 1000);
    EXPECT_EQ(r1[2].asInt(), p.field("pvp_stamina_max"));

    // Map 3 drops double between 12:00 and 14:00: its 0.5 coin drops then always fall.
    const MapDef* m3 = w.content().map(3);
    ASSERT_EQ(m3->droprate, 2);
    // Sets the map progress directly, so the battle on map 3 can start without playing the levels
    // before it.
    w.s().login({call("addPlayerMap", {p.uid, 2})}, p.head);
    // Moves the clock to 12:30 of the current day, 45,000,000 ms after midnight. At 08:00 that is
    // a step of 16,200,000 ms, or four and a half hours. The step is positive only if the clock
    // stands before 12:30.
    w.advance((12 * 3600 + 30 * 60) * 1000LL - (w.now() % 86'400'000));
    WireValue start = p.ok("battleStart", {m3->stageId, m3->areaId, 3, "-1", -1, "-1"});
    const std::size_t n = static_cast<std::size_t>(start[0].asInt());
    int drops = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& bout = m3->bouts[i];
        const WireValue& rows = start[2 + 2 * i];
        // Monster rows match the content by position, so both lists need the same length before j
        // is used on them.
        ASSERT_EQ(rows.size(), bout.size());
        for (std::size_t j = 0; j < bout.size(); ++j) {
            // Type 0 stands for a monster without a drop. For the others a chance of 0.5 doubled
            // is 1, so type and value can be compared without allowing for luck.
            if (bout[j].drop.type == 0) continue;
            EXPECT_EQ(rows[j][10].asInt(), bout[j].drop.type) << "bout " << i << " monster " << j;
            EXPECT_EQ(rows[j][11].asInt(), bout[j].drop.value);
            ++drops;
        }
    }
    // Guards against an empty pass: if the map had no drops configured, the loop would check
    // nothing.
    EXPECT_GE(drops, 2);
}
