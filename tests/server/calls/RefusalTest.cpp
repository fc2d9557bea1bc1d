// Refusals of the data-endpoint calls: short gems, coins, energy or friend points, a full bag,
// locked or closed levels, stale and repeated battle keys, the damage report of verified levels.
// A refusal changes nothing and the stored state stays sound.
#include "GamePlayer.hpp"

#include <cstdio>
#include <limits>
#include <unistd.h>

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

namespace {

// Starts a battle without a mercenary and returns its key. The reply begins with a count n,
// followed by 2n entries and then the key, so with n = 3 the key is at index 7.
std::string startKey(GamePlayer& p, int stage, int area, int map) {
    WireValue r = p.ok("battleStart", {stage, area, map, "-1", -1, "-1"});
    const std::size_t n = static_cast<std::size_t>(r[0].asInt());
    return r[2 * n + 1].text();
}

// The stored values a refusal must leave alone. The defaulted comparison covers every field, so a
// value added here is checked without further code.
struct Snapshot {
    int gold, diamond, friendPoint, stamina, bag, pets;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(GamePlayer& p) {
    return {p.field("gold"), p.field("diamond"), p.field("friend_point"), p.field("stamina"), p.field("bag_size_max"), p.pets()};
}

}  // namespace

TEST(ServerGameRefusals, ShortCurrenciesFullBagAndClosedLevelsChangeNothing) {
    GameWorld w;
    GamePlayer p(w, "device-refuse", "Refuser", 1);
    const std::string poor = "UPDATE players SET diamond = 0, gold = 0, friend_point = 0 WHERE uid = '" + p.uid + "'";
    // The bag size is set to the number of pets owned, so the bag is full whatever the player
    // starts with.
    const std::string fullBag = "UPDATE players SET bag_size_max = (SELECT COUNT(*) FROM pets WHERE owner = '" + p.uid +
                                "') WHERE uid = '" + p.uid + "'";
    // The recovery stamp is set to now so that no elapsed time can give points back before the
    // call. The clock stands still during the loop, so the text built here stays right.
    const std::string noEnergy = "UPDATE players SET stamina = 0, stamina_recover = " + std::to_string(w.now()) +
                                 " WHERE uid = '" + p.uid + "'";
    // Undoes the setup of the case before. Without it the locked level, for example, could be
    // refused for the missing energy of an earlier case and prove nothing about the lock.
    const std::string reset = "UPDATE players SET diamond = 10, gold = 1000, friend_point = 100, stamina = 20, "
                              "bag_size_max = 30 WHERE uid = '" + p.uid + "'";
    struct Case {
        const char* what;
        std::string setup;
        std::string call;
        WireValue::Array args;
    };
    // Cases with an empty setup run on the reset values, which leave enough energy, currency and
    // bag space, so the refusal has to come from the arguments, the player's progress or the
    // clock.
    const std::vector<Case> cases = {
        {"gem summon without gems", poor, "petEggDiamondDrop", {}},
        {"bag places without gems", poor, "diamondTransferPetBag", {}},
        {"coins without gems", poor, "diamondTransferGlod", {1}},
        {"arena energy refill without gems", poor, "diamondTransferStaminaAndriod", {2}},
        {"friend summon without points", poor, "petEggFriendPointDrop", {}},
        {"battle with a full bag", fullBag, "battleStart", {1, 1, 1, "-1", -1, "-1"}},
        {"daily draw with a full bag", fullBag, "petEggDialyDrop", {}},
        {"gem summon with a full bag", fullBag, "petEggDiamondDrop", {}},
        {"friend summon with a full bag", fullBag, "petEggFriendPointDrop", {}},
        {"battle without energy", noEnergy, "battleStart", {1, 1, 1, "-1", -1, "-1"}},
        {"locked level", "", "battleStart", {1, 1, 3, "-1", -1, "-1"}},
        {"level in another area", "", "battleStart", {1, 2, 1, "-1", -1, "-1"}},
        {"unknown level", "", "battleStart", {1, 1, 777, "-1", -1, "-1"}},
        {"event level before its window", "", "battleStart", {99, 8, 104, "-1", -1, "-1"}},
        {"mercenary pet of another player", "", "battleStart", {1, 1, 1, "900001", 10, "1"}},
        {"level number as text garbage", "", "battleStart", {1, 1, "x", "-1", -1, "-1"}},
        {"relive without a battle", "", "battleHPRecover", {}},
        {"stale battle key", "", "battleEnd", {"0123456789abcdef0123456789abcdef"}},
        {"defeat for a stale key", "", "battleLose", {"nope"}},
        {"bind gift with a wrong key", "", "getBindGift", {p.accountId, "0000"}},
        {"bind gift never earned", "", "getBindGift", {p.accountId, p.securityKey}},
        {"milestone not reached", "", "getUserFriendHistoryGift", {1, 21}},
        {"unknown player search", "", "friendQuery", {"123456789"}},
        {"search with letters", "", "friendQuery", {"12a"}},
        {"arena gift without a reward", "", "getPVPGift", {}},
        {"arena end without a fight", "", "endPVPBattle", {"900001"}},
        {"arena defeat without a fight", "", "pvpBattleEndFail", {"900001"}},
        {"attendance with a bad date", "", "getDailyAttendanceGift", {"yesterday"}},
    };
    for (const Case& c : cases) {
        w.sql(reset);
        if (!c.setup.empty()) w.sql(c.setup);
        // Taken after the setup, so that only changes made by the refused call itself show up in
        // the comparison.
        const Snapshot before = snapshot(p);
        p.refused(c.call, c.args, c.what);
        EXPECT_EQ(snapshot(p), before) << c.what << ": a refusal changed the player";
        w.expectSound(c.what);
    }
    // The event level runs inside its window.
    w.sql(reset);
    // advance takes a distance in milliseconds, so the start time is subtracted to land one hour
    // after second 1798761600. This holds only while nothing above has moved the clock.
    w.advance((1798761600LL - kStartMs / 1000 + 3600) * 1000);
    EXPECT_FALSE(p.one("battleStart", {99, 8, 104, "-1", -1, "-1"}).isError());
}

// A refill of a full gauge is refused with the name of that gauge, and keeps the gem.
TEST(ServerGameRefusals, AFullGaugeRefillNamesItsGauge) {
    GameWorld w;
    GamePlayer p(w, "device-full", "Full", 1);
    const int gems = p.field("diamond");
    // A newly created player has both gauges full, so no setup is needed. Kind 1 is the energy and
    // kind 2 the arena energy.
    for (auto [kind, text] : {std::pair{1, "Your energy is already full."}, std::pair{2, "Your arena energy is already full."}}) {
        WireValue v = p.one("diamondTransferStaminaAndriod", {kind});
        ASSERT_TRUE(v.isError()) << kind;
        // The text holds two languages joined by "&&"; only the part before the separator is
        // compared.
        EXPECT_EQ(v.error().msg().substr(0, v.error().msg().find("&&")), text);
    }
    EXPECT_EQ(p.field("diamond"), gems);
}

TEST(ServerGameRefusals, BattleKeysEndOnceSurviveARelogAndNeedAReliveAfterADefeat) {
    GameWorld w;
    GamePlayer p(w, "device-keys", "Keys", 5);
    GamePlayer q(w, "device-keys-2", "Keys2", 9);

    // A key of another player does not end this player's battle.
    const std::string theirs = startKey(q, 1, 1, 1);
    p.refused("battleEnd", {theirs}, "another player's key");

    // A relogin keeps the key; the end is granted once, also when the batch is re-sent.
    const std::string key = startKey(p, 1, 1, 1);
    auto relog = w.s().login({call("playerLogin", {p.uid, p.accountId, p.securityKey, "1"})});
    // Later calls must carry the head from the new login: entry 0 is the appId and entry 2 the
    // key, while the uid stays the same.
    p.head = {relog.results[0][0].text(), p.uid, relog.results[0][2].text()};
    // Read before the end, so that the reward can be checked as a difference after both sends.
    const int gold = p.field("gold");
    // The time stamp is given by hand because the server recognises a re-send by it: the same
    // batch with the same stamp gets the stored answer, while the same key under another stamp is
    // a new request and is refused.
    auto first = p.batch({call("battleEnd", {key})}, "1767225900001");
    ASSERT_FALSE(first.results[0].isError());
    const int coins = static_cast<int>(first.results[0][0][0].asInt());
    auto resent = p.batch({call("battleEnd", {key})}, "1767225900001");
    EXPECT_EQ(resent.results[0], first.results[0]) << "a re-send gets the first reply";
    // Measured after the second send: a reward paid twice would show as gold + 2 * coins.
    EXPECT_EQ(p.field("gold"), gold + coins) << "and nothing twice";
    p.refused("battleEnd", {key}, "a second end with a new time stamp");

    // Defeat: the key stays, but ends only after a paid relive.
    const std::string lost = startKey(p, 1, 1, 2);
    // Reporting the defeat succeeds but does not use up the key, which is why the same key can
    // still end the battle after the relive.
    EXPECT_FALSE(p.one("battleLose", {lost}).isError());
    p.refused("battleEnd", {lost}, "end after a defeat without relive");
    const int gems = p.field("diamond");
    WireValue relive = p.ok("battleHPRecover");
    // Entry 1 of the reply is the gem balance after paying, one less than before.
    EXPECT_EQ(relive[1].asInt(), gems - 1);
    EXPECT_FALSE(p.one("battleEnd", {lost}).isError());

    // A new battle closes one left without an end (a surrender sends nothing).
    const std::string abandoned = startKey(p, 1, 1, 1);
    const std::string next = startKey(p, 1, 1, 1);
    // The older key is tried first, so the end below also shows that its refusal leaves the newer
    // battle untouched.
    p.refused("battleEnd", {abandoned}, "a battle given up for a newer one");
    EXPECT_FALSE(p.one("battleEnd", {next}).isError());

    // A key left unfinished expires.
    const std::string old = startKey(p, 1, 1, 1);
    // The test fixes only that four days are too long, not the exact lifetime of a key.
    w.advance(4LL * 24 * 3600 * 1000);
    p.refused("battleEnd", {old}, "expired key");
    w.expectSound("keys");
}

TEST(ServerGameRefusals, VerifiedLevelsCheckTheDamageReportBeforeTheEnd) {
    GameWorld w;
    GamePlayer p(w, "device-verify", "Verify", 1);
    const Content& c = w.content();
    int verified = 0;
    // Takes the first ordinary level that asks for verification, leaving event levels out because
    // their windows depend on the clock. The search starts at 2 because the level before it is
    // granted below.
    for (int id = 2; id < 40 && !verified; ++id)
        if (const MapDef* m = c.map(id); m && m->isVerify && !m->instance) verified = id;
    // Without such a level in the content the rest would test nothing, so the test stops here.
    ASSERT_NE(verified, 0);
    const MapDef& m = *c.map(verified);
    // Grants progress up to the level before, so that battleStart does not refuse the chosen one
    // as locked. It relies on the debug grants that GameWorld turns on by default.
    w.s().login({call("addPlayerMap", {p.uid, verified - 1})}, p.head);
    // The reports are built from the content's own numbers for this monster, so the cases stay
    // valid when its values are changed.
    const MonsterDef& mon = m.bouts[0][0];
    // Plays one whole battle with the given numbers and returns the three results in the order of
    // the calls. Each run starts a battle of its own, since a key ends only once, and refills the
    // energy first so that no run is refused for lack of it.
    auto run = [&](int monsterAtk, int hpBefore, int hpAfter, int damage) {
        w.sql("UPDATE players SET stamina = 50, stamina_max = 50 WHERE uid = '" + p.uid + "'");
        WireValue start = p.ok("battleStart", {m.stageId, m.areaId, m.id, "-1", -1, "-1"});
        const std::size_t n = static_cast<std::size_t>(start[0].asInt());
        const std::string key = start[2 * n + 1].text();
        WireValue combos = WireValue::array({WireValue::array({3}), WireValue::array(), WireValue::array(),
                                             WireValue::array(), WireValue::array(), WireValue::array()});
        // One hit on the monster: its defence, the damage, and its HP before and after. With 100
        // HP and a damage of 50 the entry ends in 50, 100, 50; a damage of 101 leaves -1.
        WireValue hits = WireValue::array({WireValue::array(
            {mon.kind, WireValue::array({0}), mon.def, damage, mon.hp, mon.hp - damage})});
        // Both reports go ahead of the end in the same batch, because the end is judged by what
        // was reported before it.
        return p.batch({call("monsterDamage", {WireValue::array({WireValue::array({mon.kind, monsterAtk})}), 1.0, -1, -1,
                                               hpBefore, hpAfter}),
                        call("petDamage", {key, combos, 1, 0, hits, -1, -1}), call("battleEnd", {key})});
    };
    // The player loses exactly one monster attack and the monster half its HP, so every number
    // fits the content.
    auto honest = run(mon.atk, 500, 500 - mon.atk, mon.hp / 2);
    ASSERT_EQ(honest.results.size(), 3u);
    EXPECT_EQ(honest.results[0][0].asInt(), 1);
    EXPECT_EQ(honest.results[1][0].asInt(), 1);
    EXPECT_FALSE(honest.results[2].isError()) << "a plausible report ends the battle";
    struct Case {
        const char* what;
        int atk, before, after, damage;
    };
    // With an attack of 20 in the content, the first case reports 201. The second keeps the true
    // attack but loses all 500 HP, and the third deals one point more than the monster has.
    for (const Case& bad : std::vector<Case>{{"monster attack above the content", mon.atk * 10 + 1, 500, 400, mon.hp / 2},
                                             {"HP lost beyond the attacks", mon.atk, 500, 0, mon.hp / 2},
                                             {"damage beyond the monster's HP", mon.atk, 500, 500 - mon.atk, mon.hp + 1}}) {
        auto r = run(bad.atk, bad.before, bad.after, bad.damage);
        ASSERT_EQ(r.results.size(), 3u) << bad.what;
        // Only the end is checked, since that is where a bad report must take effect; how the
        // reports themselves are answered is left open.
        EXPECT_TRUE(r.results[2].isError()) << bad.what << ": the end of an implausible battle is refused";
    }
    w.expectSound("verify");
}

TEST(ServerGameRefusals, EveryDataCallIsAnsweredAndBadArgumentsAreRefusedNotFatal) {
    GameWorld w;
    GamePlayer p(w, "device-every", "Every", 1);
    const std::vector<std::string> calls = {
        "finishTutorial", "skipTutorial", "tutorialPetBattlePostion", "recoverStamina", "getFriendPoint",
        "getSynsUserFriend", "getUserFriendHistoryData", "synsTime", "getUserFriendList", "friendInvite",
        "getFriendInvitedList", "friendInvitedAccept", "friendInvitedRefuse", "deleteUserFriend", "friendQuery",
        "getUserFriendHistoryGift", "faceBookInviteFriend", "checkFaceIDLogin", "faceIDLoginInGame", "getBindGift",
        "getPVPHistory", "getPVPPlayers", "getPVPTop10Players", "isOpenPVP", "enterPVPBattleAndriod", "endPVPBattle",
        "pvpBattleEndFail", "getPVPGift", "getFreshThing", "getPetNews", "andriodSeeNews", "getTeamNews",
        "getAllNotice", "getDailyAttendanceGift", "battleStart", "battleLose", "battleHPRecover", "battleEnd",
        "monsterDamage", "petDamage", "battleFriendInvited", "getAllMercenary", "getMercenaryData",
        "petBattlePostion", "petMerge", "petEvoLution", "petSell", "petEggDialyDrop", "petEggDiamondDrop",
        "petEggFriendPointDrop", "diamondTransferStaminaAndriod", "diamondTransferPetBag", "diamondTransferGlod",
        "playerRename"};
    // Arguments of the wrong kinds: an object where a list goes, a list where a text goes, a NaN.
    const std::vector<WireValue::Array> odd = {
        {}, {WireValue::object(), WireValue::array({WireValue::array()}), std::numeric_limits<double>::quiet_NaN()}};
    // The same player goes through the whole list, so each call also meets the state left by those
    // before it.
    for (const std::string& name : calls) {
        for (const auto& args : odd) {
            // The harmless second call shows that a failing one neither ends the batch nor spoils
            // its neighbour.
            auto r = p.batch({call(name, args), call("synsTime")});
            ASSERT_EQ(r.kind, RpcBatchCodec::Reply::Kind::Results) << name << " ended the batch";
            ASSERT_EQ(r.results.size(), 2u) << name;
            // Success is accepted too, since some calls need no arguments; a refusal, however,
            // must carry the generic id.
            if (r.results[0].isError()) {
                EXPECT_EQ(r.results[0].error().id(), kRefusalId) << name;
                // An unknown call name is refused as well, so without this check a misspelled or
                // unregistered name would pass as an ordinary refusal.
                EXPECT_EQ(r.results[0].error().msg().find("This request is not available"), std::string::npos)
                    << name << " is not registered";
            }
            EXPECT_FALSE(r.results[1].isError()) << "the neighbour of " << name;
        }
        // Checked after each name, so that damage to the stored state is pinned to the call that
        // caused it.
        w.expectSound(name);
    }
}

TEST(ServerGameRefusals, ABattleStartedBeforeAServerRestartStillEnds) {
    // The process id keeps test runs at the same time from sharing one database file.
    const std::string path = ::testing::TempDir() + "velmora_game_restart_" + std::to_string(::getpid()) + ".db";
    // These outlive the first world: the second one gets nothing but the file and these values.
    std::string key, accountId, securityKey, uid;
    std::int64_t now = 0;
    {
        // The inner scope shuts the first server down before the second opens the same file, which
        // makes this a restart and not two servers side by side.
        GameWorld w(true, path);
        GamePlayer p(w, "device-restart", "Restart", 1);
        key = startKey(p, 1, 1, 1);
        accountId = p.accountId;
        securityKey = p.securityKey;
        uid = p.uid;
        now = w.now();
    }
    {
        GameWorld w(true, path);
        // A new world starts its clock at kStartMs again, so it is set to a minute after the first
        // world's time.
        w.setNow(now + 60 * 1000);
        // Logs in by hand because the GamePlayer constructor would register and create a player
        // instead of returning to the stored one.
        auto relog = w.s().login({call("playerLogin", {uid, accountId, securityKey, "1"})});
        ASSERT_EQ(relog.results.size(), 1u);
        Head head{relog.results[0][0].text(), uid, relog.results[0][2].text()};
        auto end = w.s().data({call("battleEnd", {key})}, head);
        ASSERT_EQ(end.results.size(), 1u);
        EXPECT_FALSE(end.results[0].isError()) << "the stored key ends the battle after a restart";
        // Sent as a new request, so it must be refused: the stored key is used up by the first end
        // here as well.
        auto again = w.s().data({call("battleEnd", {key})}, head);
        EXPECT_TRUE(again.results[0].isError());
    }
    // SQLite may leave its -wal and -shm files beside the database. The result of remove is
    // ignored, so one that does not exist does no harm.
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
}
