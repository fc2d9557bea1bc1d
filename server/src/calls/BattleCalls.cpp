// Stage battles: the start (checks, energy, bouts from the content, drops rolled, a battle key kept
// in the database so a battle survives a relogin), defeat and relive, the damage report of verified
// levels, the end with its rewards, and the mercenaries.
#include "CallContext.hpp"
#include "Rows.hpp"
#include "Secrets.hpp"
#include "calls/GameCalls.hpp"
#include "calls/GameClock.hpp"
#include "calls/GameRows.hpp"
#include "calls/GameSupport.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

namespace velmora::server::game {
namespace {

// A battle key left unfinished this long (a surrender sends nothing) no longer ends.
constexpr std::int64_t kBattleKeepMs = 3LL * 24 * 3600 * 1000;
// Mercenary candidates offered besides friends.
constexpr int kMercenaryRows = 10;
// Real players count as around when seen this recently (the client's own rule for friends).
constexpr std::int64_t kRecentMs = 12LL * 3600 * 1000;

// A battle row lives from its start to its end: a new battle replaces the player's row and an end
// removes it, so a player has at most one, found by its owner; a key that is not the one of its
// player's row is refused as stale.
enum BattleState { kRunning = 0, kLost = 1 };

struct Battle {
    std::string key, owner, mercenaryUid, mercenaryPet;
    int mapId = 0, experience = 0, coins = 0, state = kRunning;
    bool verifyFailed = false;
    std::vector<int> eggs;
    std::int64_t created = 0;
};

std::string padded(int id) {
    std::string s = std::to_string(id);
    while (s.size() < 3) s.insert(s.begin(), '0');
    return s;
}

// The batch player's battle row, when there is one.
std::optional<Battle> battleOf(CallContext& ctx) {
    SQLite::Statement& st = ctx.db.prepare(
        "SELECT battle_key, owner, map_id, mercenary_uid, mercenary_pet, experience, coins, eggs, state, verify_failed, "
        "created FROM battles WHERE owner = ?");
    st.bind(1, ctx.playerUid);
    if (!st.executeStep()) return std::nullopt;
    Battle b;
    b.key = st.getColumn(0).getString();
    b.owner = st.getColumn(1).getString();
    b.mapId = st.getColumn(2).getInt();
    b.mercenaryUid = st.getColumn(3).getString();
    b.mercenaryPet = st.getColumn(4).getString();
    b.experience = st.getColumn(5).getInt();
    b.coins = st.getColumn(6).getInt();
    const std::string eggs = st.getColumn(7).getString();
    for (std::size_t at = 0; at < eggs.size();) {
        const std::size_t comma = std::min(eggs.find(',', at), eggs.size());
        if (comma > at) b.eggs.push_back(std::stoi(eggs.substr(at, comma - at)));
        at = comma + 1;
    }
    b.state = st.getColumn(8).getInt();
    b.verifyFailed = st.getColumn(9).getInt() != 0;
    b.created = st.getColumn(10).getInt64();
    return b;
}

// The player's battle that has not ended (the one a relive or a damage report belongs to).
std::optional<Battle> currentBattle(CallContext& ctx) {
    auto b = battleOf(ctx);
    if (!b || b->created < ctx.nowMs - kBattleKeepMs) return std::nullopt;
    return b;
}

WireValue staleKey() {
    return refuse("This battle has already ended or cannot be found.", "このバトルは終了しているか、見つかりません。");
}

// Normal levels open by the player's map states (level 1 always); every level of land 99 is listed open.
bool mapUnlocked(CallContext& ctx, const MapDef& m) {
    if (m.id == 1 || m.stageId == 99) return true;
    SQLite::Statement& st = ctx.db.prepare("SELECT state FROM map_state WHERE owner = ? AND map_id = ?");
    st.bind(1, ctx.playerUid);
    st.bind(2, m.id);
    return st.executeStep() && st.getColumn(0).getInt() >= 1;
}

WireValue battleStart(CallContext& ctx) {
    auto p = settledPlayer(ctx);
    if (!p) return loginFirst();
    auto stage = wholeArg(ctx, 0, 0, 1 << 20), area = wholeArg(ctx, 1, 0, 1 << 20), mapId = wholeArg(ctx, 2, 0, 1 << 20);
    if (!stage || !area || !mapId) return badArguments();
    const MapDef* m = ctx.content.map(static_cast<int>(*mapId));
    if (!m || m->stageId != *stage || m->areaId != *area) return refuse("There is no such level.", "そのステージはありません。");
    if (!mapUnlocked(ctx, *m)) return refuse("This level is not open yet.", "このステージはまだ開放されていません。");
    if (!GameClock::mapOpenNow(*m, ctx.nowSeconds()))
        return refuse("This event is not being held now.", "このイベントは現在開催されていません。");
    if (bagFull(ctx, *p)) return bagIsFull();
    if (p->stamina < m->staminaCost) return refuse("You do not have enough energy.", "スタミナが足りません。");

    // The mercenary: none ("-1"), or another player's pet.
    std::string mercUid = ctx.text(3), mercPet = ctx.text(5);
    if (mercUid == "-1" || mercUid.empty()) {
        mercUid.clear();
        mercPet.clear();
    } else {
        if (mercUid == p->uid || !ctx.players.playerByUid(mercUid) || !ctx.players.pet(mercUid, mercPet))
            return refuse("This helper cannot join the battle.", "この助っ人は参加できません。");
        if (areFriends(ctx, p->uid, mercUid))
            ctx.db.exec("UPDATE friends SET last_battle_time = ? WHERE owner = ? AND friend = ?", ctx.nowMs, p->uid, mercUid);
    }

    GameClock::spendEnergy(*p, m->staminaCost, ctx.nowMs);
    ctx.players.savePlayer(*p);

    // Bouts and drops: each monster drops at most one thing, its rate multiplied in the drop window.
    const double boost = GameClock::dropWindowNow(*m, ctx.nowSeconds()) ? m->droprate : 1.0;
    const bool jp = p->languageType == "2";
    std::int64_t coins = m->coins;
    std::vector<int> eggs;
    std::set<int> seen;
    WireValue reply = WireValue::array({static_cast<int>(m->bouts.size())});
    for (std::size_t i = 0; i < m->bouts.size(); ++i) {
        WireValue mons = WireValue::array();
        for (const MonsterDef& mon : m->bouts[i]) {
            const PetKind* kind = ctx.content.kind(mon.kind);
            int dropType = 0, dropValue = 0;
            if ((mon.drop.type == 1 || mon.drop.type == 3) && chance(mon.drop.rate * boost)) {
                dropType = mon.drop.type;
                dropValue = mon.drop.value;
                if (dropType == 1) coins += dropValue;
                else eggs.push_back(dropValue);
            }
            coins += mon.coin;
            seen.insert(mon.kind);
            const PetKind* eggKind = dropType == 3 ? ctx.content.kind(dropValue) : kind;
            mons.push(WireValue::array({padded(mon.kind), kind ? kind->name.get(jp) : std::string(), mon.element, mon.hp,
                                        mon.atk, mon.def, mon.cd, eggKind ? eggKind->eggStyle : std::string(),
                                        "m_" + padded(mon.kind), mon.coin, dropType, dropValue}));
        }
        reply.push(static_cast<int>(i + 1));
        reply.push(std::move(mons));
    }
    // One battle at a time: a battle left without an end (a surrender sends nothing) is replaced.
    const std::string key = randomHex(16);
    std::string eggText;
    for (int e : eggs) eggText += (eggText.empty() ? "" : ",") + std::to_string(e);
    ctx.db.exec("INSERT OR REPLACE INTO battles (battle_key, owner, map_id, mercenary_uid, mercenary_pet, experience, "
                "coins, eggs, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                key, p->uid, m->id, mercUid, mercPet, m->experience, static_cast<int>(std::min<std::int64_t>(coins, INT32_MAX)),
                eggText, ctx.nowMs);
    WireValue seenKinds = WireValue::array();
    for (int k : seen) {
        ctx.players.raiseSpecies(p->uid, k, 1);
        seenKinds.push(k);
    }
    reply.push(key);
    reply.push(m->experience);
    reply.push(std::move(seenKinds));
    reply.push(m->id);
    reply.push(p->stamina);
    reply.push(WireValue::number(static_cast<double>(p->staminaRecover)));
    return reply;
}

// The battle a key names, when it is the batch player's and can still end.
std::optional<Battle> liveBattle(CallContext& ctx, const std::string& key) {
    auto b = currentBattle(ctx);
    if (!b || key.empty() || b->key != key) return std::nullopt;
    return b;
}

WireValue battleLose(CallContext& ctx) {
    auto b = liveBattle(ctx, ctx.text(0));
    if (!b) return staleKey();
    // The key stays: a paid relive lets the same battle go on to its end.
    ctx.db.exec("UPDATE battles SET state = ? WHERE owner = ? AND battle_key = ?", static_cast<int>(kLost), b->owner,
                b->key);
    return WireValue::array();
}

WireValue battleHPRecover(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    const int cost = rules(ctx).reliveGems;
    // The relive belongs to the fight entered last: an arena fight in progress or the stage battle.
    SQLite::Statement& st = ctx.db.prepare("SELECT relives, created FROM arena_pending WHERE owner = ?");
    st.bind(1, p->uid);
    bool arena = st.executeStep();
    const int arenaRelives = arena ? st.getColumn(0).getInt() : 0;
    const std::int64_t arenaCreated = arena ? st.getColumn(1).getInt64() : 0;
    std::optional<Battle> stage = currentBattle(ctx);
    if (arena && stage && stage->created > arenaCreated) arena = false;
    if (!arena && !stage) return refuse("There is no battle to continue.", "続けられるバトルがありません。");
    if (arena && arenaRelives >= ctx.content.season.costDiamondCount)
        return refuse("No more revivals in this battle.", "このバトルではこれ以上復活できません。");
    if (p->diamond < cost) return notEnoughGems();
    p->diamond -= cost;
    ctx.players.savePlayer(*p);
    if (arena) ctx.db.exec("UPDATE arena_pending SET relives = relives + 1 WHERE owner = ?", p->uid);
    else
        ctx.db.exec("UPDATE battles SET state = ? WHERE owner = ? AND battle_key = ?", static_cast<int>(kRunning),
                    stage->owner, stage->key);
    return WireValue::array({cost, p->diamond});
}

void failVerification(CallContext& ctx, const Battle& b) {
    ctx.db.exec("UPDATE battles SET verify_failed = 1 WHERE owner = ? AND battle_key = ?", b.owner, b.key);
}

// Monster kinds of a map, each with its strongest attack and largest HP.
struct MonsterLimits {
    std::map<int, int> atk, hp;
};

MonsterLimits limitsOf(const MapDef& m, std::optional<std::size_t> bout) {
    MonsterLimits l;
    for (std::size_t i = 0; i < m.bouts.size(); ++i) {
        if (bout && *bout != i) continue;
        for (const MonsterDef& mon : m.bouts[i]) {
            l.atk[mon.kind] = std::max(l.atk[mon.kind], mon.atk);
            l.hp[mon.kind] = std::max(l.hp[mon.kind], mon.hp);
        }
    }
    return l;
}

// The monsters' side of the report: known monsters, attacks no stronger than the content's, and a
// loss of HP no larger than the attacks of the turn.
WireValue monsterDamage(CallContext& ctx) {
    auto b = currentBattle(ctx);
    if (!b) return staleKey();
    const MapDef* m = ctx.content.map(b->mapId);
    if (!m || !m->isVerify) return WireValue::array({1});
    const MonsterLimits l = limitsOf(*m, std::nullopt);
    bool ok = ctx.arg(0).isArray();
    std::int64_t total = 0;
    for (const WireValue& row : ctx.arg(0).items()) {
        const auto sid = static_cast<int>(row[0].asInt(-1));
        const double atk = row[1].asNumber();
        auto it = l.atk.find(sid);
        if (it == l.atk.end() || !(atk >= 0) || atk > it->second) ok = false;
        else total += static_cast<std::int64_t>(atk);
    }
    const double before = ctx.arg(4).asNumber(), after = ctx.arg(5).asNumber();
    if (!(before >= 0) || !(after >= 0) || after > before || before - after > static_cast<double>(total)) ok = false;
    if (!ok) failVerification(ctx, *b);
    return WireValue::array({ok ? 1 : 0});
}

// The pets' side: the key of the current battle, a bout of the level, its monsters, damage within
// the monster's HP and HP values that add up.
WireValue petDamage(CallContext& ctx) {
    auto b = liveBattle(ctx, ctx.text(0));
    if (!b) return staleKey();
    const MapDef* m = ctx.content.map(b->mapId);
    if (!m || !m->isVerify) return WireValue::array({1});
    const std::int64_t bout = ctx.arg(3).asInt(-1);
    bool ok = bout >= 0 && bout < static_cast<std::int64_t>(m->bouts.size()) && ctx.arg(4).isArray();
    if (ok) {
        const MonsterLimits l = limitsOf(*m, static_cast<std::size_t>(bout));
        for (const WireValue& row : ctx.arg(4).items()) {
            auto it = l.hp.find(static_cast<int>(row[0].asInt(-1)));
            const double damage = row[3].asNumber(), before = row[4].asNumber(), after = row[5].asNumber();
            if (it == l.hp.end() || !(damage >= 0) || !(before >= 0) || !(after >= 0) || before > it->second ||
                damage > before || after > before || std::abs((before - damage) - after) > 1.0)
                ok = false;
        }
    }
    if (!ok) failVerification(ctx, *b);
    return WireValue::array({ok ? 1 : 0});
}

WireValue battleEnd(CallContext& ctx) {
    auto b = liveBattle(ctx, ctx.text(0));
    if (!b) return staleKey();
    if (b->state == kLost) return refuse("This battle was lost.", "このバトルは敗北しました。");
    if (b->verifyFailed)
        return refuse("The battle record could not be confirmed.", "バトルの記録を確認できませんでした。");
    auto p = settledPlayer(ctx);
    if (!p) return loginFirst();
    const MapDef* m = ctx.content.map(b->mapId);
    const GameRules& r = rules(ctx);

    p->gold = addCapped(p->gold, b->coins);
    WireValue levels = gainExperience(ctx.content, *p, b->experience);
    WireValue reply = WireValue::array({WireValue::array({b->coins}), WireValue::array({b->experience}),
                                        WireValue::array({static_cast<int>(b->eggs.size())})});
    WireValue owned = WireValue::array();
    for (int kind : b->eggs) {
        // Eggs are handed out even beyond the bag size.
        PetRow pet = ctx.players.addPet(p->uid, kind, 1, -1);
        reply.push(petRow(pet));
        owned.push(kind);
    }
    // First clear: gems, the level marked cleared and the next one opened (event levels excepted).
    int firstPass = 0, gems = 0;
    if (m && !m->instance) {
        // The states of this level and the next, read together; a state already as high is left.
        SQLite::Statement& st = ctx.db.prepare(
            "SELECT (SELECT state FROM map_state WHERE owner = ?1 AND map_id = ?2), "
            "(SELECT state FROM map_state WHERE owner = ?1 AND map_id = ?3)");
        st.bind(1, p->uid);
        st.bind(2, m->id);
        st.bind(3, m->nextMapID);
        st.executeStep();
        const int state = st.getColumn(0).getInt(), nextState = st.getColumn(1).getInt();
        if (state < 2) {
            firstPass = 1;
            gems = m->firstClearGems;
            p->diamond = addCapped(p->diamond, gems);
            ctx.players.raiseMap(p->uid, m->id, 2);
        }
        if (m->nextMapID != -1 && m->nextMapID != m->id && nextState < 1) ctx.players.raiseMap(p->uid, m->nextMapID, 1);
    }
    // Friend points for the helper: the player earns them, a real helper's owner gets a share.
    int isAddFriend = 1;
    if (!b->mercenaryUid.empty()) {
        p->friendPoint = addCapped(p->friendPoint, r.friendPointsPerMercenary);
        if (auto owner = ctx.players.playerByUid(b->mercenaryUid); owner && !owner->isNpc) {
            owner->friendPoint = addCapped(owner->friendPoint, r.friendPointsForLending);
            ctx.players.savePlayer(*owner);
        }
        const bool known = areFriends(ctx, p->uid, b->mercenaryUid) || invitationPending(ctx, p->uid, b->mercenaryUid) ||
                           invitationPending(ctx, b->mercenaryUid, p->uid);
        isAddFriend = known ? 1 : 0;
    }
    ctx.players.savePlayer(*p);
    ctx.db.exec("DELETE FROM battles WHERE owner = ? AND battle_key = ?", b->owner, b->key);

    reply.push(std::move(levels));
    reply.push(firstPass);
    reply.push(gems);
    reply.push(p->staminaMax);
    reply.push(p->friendMax);
    reply.push(std::move(owned));
    reply.push(p->friendPoint);
    reply.push(isAddFriend);
    return reply;
}

WireValue battleFriendInvited(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    const std::string other = ctx.text(0);
    auto q = ctx.players.playerByUid(other);
    if (!q || other == p->uid) return noSuchPlayer();
    if (!areFriends(ctx, p->uid, other) && !invitationPending(ctx, p->uid, other))
        ctx.db.exec("INSERT INTO invitations (from_uid, to_uid, created) VALUES (?, ?, ?)", p->uid, other, ctx.nowMs);
    return WireValue::array({p->friendPoint});
}

WireValue getAllMercenary(CallContext& ctx) {
    WireValue rows = WireValue::array();
    // Friends first (flagged; the client takes friends from the friend list), then real players seen
    // in the last 12 hours, then NPC helpers, so a new player always has candidates.
    SQLite::Statement& st = ctx.db.prepare(
        "SELECT p.uid, EXISTS (SELECT 1 FROM friends f WHERE f.owner = ? AND f.friend = p.uid) AS is_friend "
        "FROM players p WHERE p.uid <> ? AND EXISTS (SELECT 1 FROM pets WHERE owner = p.uid AND position = 0) "
        "ORDER BY is_friend DESC, (p.is_npc = 0 AND p.exit_time >= ?) DESC, p.exit_time DESC, p.id LIMIT ?");
    st.bind(1, ctx.playerUid);
    st.bind(2, ctx.playerUid);
    st.bind(3, ctx.nowMs - kRecentMs);
    st.bind(4, kMercenaryRows + friendCount(ctx, ctx.playerUid));
    std::vector<std::pair<std::string, bool>> found;
    while (st.executeStep()) found.emplace_back(st.getColumn(0).getString(), st.getColumn(1).getInt() != 0);
    for (const auto& [uid, isFriend] : found)
        if (auto q = ctx.players.playerByUid(uid)) rows.push(mercenaryRow(ctx, *q, isFriend));
    return rows;
}

WireValue getMercenaryData(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    return WireValue::array({friendCount(ctx, p->uid), p->friendMax, p->friendPoint});
}

}  // namespace

void registerBattleCalls(CallTable& t) {
    addDataCall(t, "battleStart", battleStart);
    addDataCall(t, "battleLose", battleLose);
    addDataCall(t, "battleHPRecover", battleHPRecover);
    addDataCall(t, "battleEnd", battleEnd);
    addDataCall(t, "monsterDamage", monsterDamage);
    addDataCall(t, "petDamage", petDamage);
    addDataCall(t, "battleFriendInvited", battleFriendInvited);
    addDataCall(t, "getAllMercenary", getAllMercenary, true);
    addDataCall(t, "getMercenaryData", getMercenaryData, true);
}

}  // namespace velmora::server::game
