// The arena: whether it is open, rivals and the top ten, entering a fight (arena energy), its end
// as a win or a loss (each single-use per pending fight), the season reward and the battle log.
// Rankings move: the winner takes the loser's place when the loser ranked better.
#include "CallContext.hpp"
#include "Rows.hpp"
#include "calls/GameCalls.hpp"
#include "calls/GameClock.hpp"
#include "calls/GameRows.hpp"
#include "calls/GameSupport.hpp"

#include <algorithm>

namespace velmora::server::game {
namespace {

// One limit for both sides of the log: writeLog trims a player's rows to it and getPVPHistory
// reads at most that many.
constexpr int kLogRows = 10;
// Matches the ten-place reach in mayAttack, so a placed player is offered only rivals ranked
// better that the rule accepts.
constexpr int kRivalRows = 10;

// A player without a place gets the one after the last.
void ensureRanking(CallContext& ctx, PlayerRow& p) {
    // Places start at 1; zero or less means the player has none.
    if (p.pvpRanking > 0) return;
    settleSeasonGift(ctx, p);  // rewards count from the period the place was taken in
    // COALESCE turns the NULL of an empty table into 0, so the first player gets place 1; with 40
    // as the last place, a newcomer gets 41.
    SQLite::Statement& st = ctx.db.prepare("SELECT COALESCE(MAX(pvp_ranking), 0) FROM players");
    st.executeStep();
    p.pvpRanking = st.getColumn(0).getInt() + 1;
    // Saved here because the caller can still return a refusal without reaching its own save.
    ctx.players.savePlayer(p);
}

// The client's attack rule: both in the top ten, or the rival at most ten places better.
bool mayAttack(int own, int rival) {
    if (rival <= 0 || rival == own) return false;
    // An `own` of 0 (no place yet) passes this test too, so a newcomer may challenge place 7 but
    // not, by this line, place 40.
    if (own <= 10 && rival <= 10) return true;
    // From place 25 the places 15 to 24 are open; 14 is eleven places away and is not.
    return rival < own && own - rival <= 10;
}

// Runs a query that must have exactly three placeholders, bound to `a`, `b` and the calling
// player's uid, and must return the uid as its first column.
std::vector<PlayerRow> playersWhere(CallContext& ctx, const std::string& sql, int a, int b) {
    SQLite::Statement& st = ctx.db.prepare(sql);
    st.bind(1, a);
    st.bind(2, b);
    st.bind(3, ctx.playerUid);
    std::vector<std::string> uids;
    while (st.executeStep()) uids.push_back(st.getColumn(0).getString());
    // The uids are all read before the first player is loaded, so the range query has finished by
    // then. A uid that loads no player is skipped.
    std::vector<PlayerRow> out;
    for (const std::string& uid : uids)
        if (auto p = ctx.players.playerByUid(uid)) out.push_back(*p);
    return out;
}

// Both bounds are inclusive and the best place comes first. The callers ask for at most ten
// places, so the limit matters only if players share a place.
const char* kRankRange =
    "SELECT uid FROM players WHERE pvp_ranking >= ? AND pvp_ranking <= ? AND uid <> ? ORDER BY pvp_ranking LIMIT 20";

WireValue isOpenPVP(CallContext& ctx) {
    return WireValue::array({GameClock::seasonOpen(ctx.content.season, ctx.nowSeconds()) ? 1 : 0});
}

WireValue getPVPPlayers(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    std::vector<PlayerRow> rivals;
    if (p->pvpRanking <= 0) {
        // Without a place: the last places, which a newcomer may challenge.
        SQLite::Statement& st = ctx.db.prepare("SELECT COALESCE(MAX(pvp_ranking), 0) FROM players");
        st.executeStep();
        const int last = st.getColumn(0).getInt();
        // With 40 as the last place this gives 31 to 40. The newcomer would enter at 41, which
        // puts all ten within reach of mayAttack.
        rivals = playersWhere(ctx, kRankRange, std::max(1, last - kRivalRows + 1), last);
    } else {
        // Place 25 gives 15 to 24 and place 4 gives 1 to 3. Place 1 gives the range 1 to 0, which
        // matches nobody, so the leader gets an empty list.
        rivals = playersWhere(ctx, kRankRange, std::max(1, p->pvpRanking - kRivalRows), p->pvpRanking - 1);
    }
    WireValue rows = WireValue::array();
    for (const PlayerRow& r : rivals) rows.push(rivalRow(ctx, r));
    return rows;
}

WireValue getPVPTop10Players(CallContext& ctx) {
    WireValue rows = WireValue::array();
    // The lower bound of 1 keeps out players without a place. Unlike playersWhere, this query does
    // not leave out the caller.
    SQLite::Statement& st =
        ctx.db.prepare("SELECT uid FROM players WHERE pvp_ranking BETWEEN 1 AND 10 ORDER BY pvp_ranking");
    std::vector<std::string> uids;
    while (st.executeStep()) uids.push_back(st.getColumn(0).getString());
    for (const std::string& uid : uids)
        if (auto r = ctx.players.playerByUid(uid)) rows.push(rivalRow(ctx, *r));
    return rows;
}

WireValue enterPVPBattleAndriod(CallContext& ctx) {
    auto p = settledPlayer(ctx);
    if (!p) return loginFirst();
    if (!GameClock::seasonOpen(ctx.content.season, ctx.nowSeconds()))
        return refuse("The arena is closed now.", "アリーナは現在開いていません。");
    const std::string rivalUid = ctx.text(0);
    auto rival = ctx.players.playerByUid(rivalUid);
    if (!rival || rival->uid == p->uid || rival->pvpRanking <= 0) return noSuchPlayer();
    // The client offers the fight by the player's place before the fight: without one, the top
    // ten and the last places are open; the place given now must not take that back.
    const int placeBefore = p->pvpRanking;
    ensureRanking(ctx, *p);
    // Either place may justify the fight. With 40 as the last place, a newcomer reaches rival 7
    // through the old place 0 (top-ten rule) and rival 40 through the new place 41.
    if (!mayAttack(placeBefore, rival->pvpRanking) && !mayAttack(p->pvpRanking, rival->pvpRanking))
        return refuse("You cannot challenge this player.", "このプレイヤーには挑戦できません。");
    if (p->pvpStamina < p->pvpNeedEnergy) return refuse("You do not have enough arena energy.", "アリーナスタミナが足りません。");
    GameClock::spendArenaEnergy(*p, p->pvpNeedEnergy, ctx.nowMs);
    ctx.players.savePlayer(*p);
    // One pending row per player: entering again replaces the rival and resets the relives, so an
    // end sent for a different, earlier rival no longer matches in takePending. battleHPRecover
    // counts relives here and compares `created` with the stage battle's to pick the later fight.
    ctx.db.exec("INSERT INTO arena_pending (owner, rival_uid, relives, created) VALUES (?, ?, 0, ?) "
                "ON CONFLICT (owner) DO UPDATE SET rival_uid = excluded.rival_uid, relives = 0, created = excluded.created",
                p->uid, rival->uid, ctx.nowMs);
    return WireValue::array({arenaRecord(ctx, *rival), p->pvpRanking, p->pvpStamina,
                             WireValue::number(static_cast<double>(p->pvpStaminaRecover))});
}

// Takes the pending fight against `rivalUid`; nullopt when there is none (a repeat or a stale end).
std::optional<PlayerRow> takePending(CallContext& ctx, const std::string& rivalUid) {
    SQLite::Statement& st = ctx.db.prepare("SELECT rival_uid FROM arena_pending WHERE owner = ?");
    st.bind(1, ctx.playerUid);
    // A uid that does not match leaves the row in place, so the real fight can still be ended.
    if (!st.executeStep() || st.getColumn(0).getString() != rivalUid) return std::nullopt;
    // Deleted before any result is settled, which is what makes a win or a loss count once.
    ctx.db.exec("DELETE FROM arena_pending WHERE owner = ?", ctx.playerUid);
    return ctx.players.playerByUid(rivalUid);
}

WireValue noPendingFight() {
    return refuse("This arena battle has already ended.", "このアリーナバトルはすでに終了しています。");
}

// The winner takes the loser's place when the loser ranked better; the loser moves to the winner's.
void settleRanking(CallContext& ctx, PlayerRow& winner, PlayerRow& loser) {
    // A winner at 25 who beats 18 takes 18 and the loser gets 25; a winner already ahead changes
    // nothing. Swapping, rather than assigning, keeps two players from holding the same place.
    if (winner.pvpRanking > 0 && loser.pvpRanking > 0 && loser.pvpRanking < winner.pvpRanking)
        std::swap(winner.pvpRanking, loser.pvpRanking);
    ctx.players.savePlayer(winner);
    ctx.players.savePlayer(loser);
}

// Writes one side of a fight, so each end calls it twice with the uids exchanged. `ranking` is the
// owner's place after the fight, and `active` marks the owner as the one who started it.
void writeLog(CallContext& ctx, const std::string& owner, const std::string& rival, bool win, int ranking, bool active) {
    ctx.db.exec("INSERT INTO arena_log (owner, rival_uid, is_win, ranking, is_active, created) VALUES (?, ?, ?, ?, ?, ?)",
                owner, rival, win ? 1 : 0, ranking, active ? 1 : 0, ctx.nowMs);
    // The client keeps the newest entries only; so does the server.
    ctx.db.exec("DELETE FROM arena_log WHERE owner = ? AND id NOT IN "
                "(SELECT id FROM arena_log WHERE owner = ? ORDER BY id DESC LIMIT ?)",
                owner, owner, kLogRows);
}

WireValue endPVPBattle(CallContext& ctx) {
    auto rival = takePending(ctx, ctx.text(0));
    if (!rival) return noPendingFight();
    auto p = settledPlayer(ctx);
    if (!p) return loginFirst();
    const GameRules& r = rules(ctx);
    // Must come before the log rows and the reply, which both report the places after the swap.
    settleRanking(ctx, *p, *rival);
    p->pvpWinNum += 1;
    p->gold = addCapped(p->gold, r.arenaWinCoins);
    p->stamina = addCapped(p->stamina, r.arenaEnergyBonus);
    gainExperience(ctx.content, *p, r.arenaWinExperience);
    // settleRanking saved the player before the win count and rewards were added, so a second save
    // is needed.
    ctx.players.savePlayer(*p);
    writeLog(ctx, p->uid, rival->uid, true, p->pvpRanking, true);
    writeLog(ctx, rival->uid, p->uid, false, rival->pvpRanking, false);
    return WireValue::array({r.arenaWinCoins, p->pvpRanking, logRow(ctx, *rival, true, p->pvpRanking, true), p->pvpWinNum,
                             r.arenaEnergyBonus, p->stamina, r.arenaWinExperience, p->expCurrent, p->level, p->expRequire});
}

WireValue pvpBattleEndFail(CallContext& ctx) {
    auto rival = takePending(ctx, ctx.text(0));
    if (!rival) return noPendingFight();
    auto p = ctx.player();
    if (!p) return loginFirst();
    // The rival is passed as the winner, so a lost challenge can cost a place: a player at 3 who
    // loses to 8 drops to 8.
    settleRanking(ctx, *rival, *p);
    writeLog(ctx, p->uid, rival->uid, false, p->pvpRanking, true);
    writeLog(ctx, rival->uid, p->uid, true, rival->pvpRanking, false);
    return WireValue::array({logRow(ctx, *rival, false, p->pvpRanking, true), p->pvpWinNum});
}

WireValue getPVPGift(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    // Runs before the gift flag is tested, so the test sees the player as the season settlement
    // leaves it.
    settleSeasonGift(ctx, *p);
    if (!p->pvpHasGift || p->pvpRanking <= 0) return refuse("There is no arena reward to receive.", "受け取れるアリーナ報酬はありません。");
    const ArenaPrize* prize = nullptr;
    // The first band that fits wins, so the content must list bands from the best place down, with
    // -1, which fits every place, last. With bands 1, 10 and -1, place 7 takes the band of 10.
    for (const ArenaPrize& band : ctx.content.prizes) {
        if (band.ranking == -1 || p->pvpRanking <= band.ranking) {
            prize = &band;
            break;
        }
    }
    // Cleared even when no band fits; the reply then carries no pets and zero gold and gems. The
    // save below stores the flag and the rewards together.
    p->pvpHasGift = 0;
    WireValue pets = WireValue::array();
    int gold = 0, gems = 0;
    if (prize) {
        gold = prize->gold;
        gems = prize->diamond;
        p->gold = addCapped(p->gold, gold);
        p->diamond = addCapped(p->diamond, gems);
        // Kinds unknown to the content are skipped, and a count of 0 or less still gives one pet.
        for (const auto& [kind, count] : prize->pets)
            if (ctx.content.kind(kind))
                for (int i = 0; i < std::max(1, count); ++i) pets.push(petRow(ctx.players.addPet(p->uid, kind, 1, -1)));
    }
    ctx.players.savePlayer(*p);
    return WireValue::array({gold, std::move(pets), gems, 0, p->pvpRanking});
}

WireValue getPVPHistory(CallContext& ctx) {
    // A player can read only their own log; another uid is answered as an unknown player.
    if (ctx.text(0) != ctx.playerUid) return noSuchPlayer();
    SQLite::Statement& st = ctx.db.prepare(
        "SELECT rival_uid, is_win, ranking, is_active FROM arena_log WHERE owner = ? ORDER BY id DESC LIMIT ?");
    st.bind(1, ctx.playerUid);
    st.bind(2, kLogRows);
    struct Entry {
        std::string rival;
        bool win, active;
        int ranking;
    };
    std::vector<Entry> entries;
    // The fields follow the order of Entry, not of the query: `active` is column 3 and `ranking`
    // column 2.
    while (st.executeStep())
        entries.push_back({st.getColumn(0).getString(), st.getColumn(1).getInt() != 0, st.getColumn(3).getInt() != 0,
                           st.getColumn(2).getInt()});
    // The query has to sort newest first for its limit to keep the latest rows, hence the reversal
    // afterwards.
    std::reverse(entries.begin(), entries.end());  // oldest first
    WireValue rows = WireValue::array();
    for (const Entry& e : entries)
        if (auto r = ctx.players.playerByUid(e.rival)) rows.push(logRow(ctx, *r, e.win, e.ranking, e.active));
    return rows;
}

}  // namespace

// The four calls registered with `true` make no writes in their own bodies, while the other four
// save players or change the arena tables. The strings are the registered call names, so the
// spelling "Andriod" must stay in step with its callers.
void registerArenaCalls(CallTable& t) {
    addDataCall(t, "isOpenPVP", isOpenPVP, true);
    addDataCall(t, "getPVPPlayers", getPVPPlayers, true);
    addDataCall(t, "getPVPTop10Players", getPVPTop10Players, true);
    addDataCall(t, "enterPVPBattleAndriod", enterPVPBattleAndriod);
    addDataCall(t, "endPVPBattle", endPVPBattle);
    addDataCall(t, "pvpBattleEndFail", pvpBattleEndFail);
    addDataCall(t, "getPVPGift", getPVPGift);
    addDataCall(t, "getPVPHistory", getPVPHistory, true);
}

}  // namespace velmora::server::game
