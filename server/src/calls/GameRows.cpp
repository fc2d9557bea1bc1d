/*
 * Builds the positional arrays that describe other players. playerHead supplies the shared first
 * six columns, and the friend, mercenary and invitation rows append their own, so changing the
 * head shifts the columns in all three. Arena rows have their own layouts, and the battle record
 * adds the rival's whole team. Values are read from the store at call time.
 */
#include "calls/GameRows.hpp"

#include "Rows.hpp"
#include "calls/GameSupport.hpp"

#include <cmath>

namespace velmora::server::game {

// A player without a leader gets an empty array in the last place, which keeps the later columns
// where they are.
WireValue playerHead(CallContext& ctx, const PlayerRow& p) {
    auto leader = ctx.players.leader(p.uid);
    // NPC players are always around: their last visit is now.
    const std::int64_t exitTime = p.isNpc ? ctx.nowMs : p.exitTime;
    return WireValue::array({p.uid, p.level, p.name, WireValue::number(static_cast<double>(exitTime)), p.sex,
                             leader ? petRow(*leader) : WireValue::array()});
}

WireValue friendRow(CallContext& ctx, const PlayerRow& p, std::int64_t lastBattleTime) {
    WireValue row = playerHead(ctx, p);
    row.push(WireValue::number(static_cast<double>(lastBattleTime)));
    row.push(facebookIdOf(ctx, p));
    row.push("");
    return row;
}

WireValue mercenaryRow(CallContext& ctx, const PlayerRow& p, bool isFriend) {
    WireValue row = playerHead(ctx, p);
    row.push(isFriend ? 1 : 0);
    row.push(facebookIdOf(ctx, p));
    return row;
}

// Same eight columns as mercenaryRow, with a fixed 0 where that one has the friend flag.
WireValue invitationRow(CallContext& ctx, const PlayerRow& p) {
    WireValue row = playerHead(ctx, p);
    row.push(0);
    row.push(facebookIdOf(ctx, p));
    return row;
}

// Square root of the sum of atk x level over positions 0 to 4, rounded down. Pets with 100 atk at
// level 4 and 300 atk at level 7 give 400 + 2100 = 2500, so 50.
int teamAttack(CallContext& ctx, const std::string& uid) {
    double sum = 0;
    for (const PetRow& pet : ctx.players.pets(uid))
        if (pet.position >= 0 && pet.position <= 4) sum += static_cast<double>(pet.atk) * pet.level;
    return static_cast<int>(std::sqrt(sum));
}

WireValue rivalRow(CallContext& ctx, const PlayerRow& p) {
    auto leader = ctx.players.leader(p.uid);
    return WireValue::array({p.uid, p.name, p.pvpRanking, teamAttack(ctx, p.uid), p.level, facebookIdOf(ctx, p),
                             leader ? petRow(*leader) : WireValue::array()});
}

// The result, ranking and isActive come from the caller; level, attack and leader are the rival's
// present ones, not those at the time of the battle.
WireValue logRow(CallContext& ctx, const PlayerRow& rival, bool isWin, int ranking, bool isActive) {
    auto leader = ctx.players.leader(rival.uid);
    return WireValue::array({rival.name, isWin ? 1 : 0, ranking, isActive ? 1 : 0, facebookIdOf(ctx, rival),
                             rival.level, rival.pvpRanking, teamAttack(ctx, rival.uid), rival.uid,
                             leader ? petRow(*leader) : WireValue::array()});
}

WireValue arenaRecord(CallContext& ctx, const PlayerRow& rival) {
    WireValue team = WireValue::array();
    int attack = 0;
    for (const PetRow& pet : ctx.players.pets(rival.uid)) {
        if (pet.position < 0 || pet.position > 4) continue;
        // A plain sum of atk, without level or square root, so it differs from the teamAttack
        // figure in rivalRow.
        attack += pet.atk;
        team.push(WireValue::array({pet.kind, pet.uid, pet.level, pet.atk, pet.hp, pet.heal, pet.skillLv, pet.lskillLv,
                                    pet.position, pet.position == 0 ? 1 : 0}));
    }
    // The wall has ten segments of wallDef / 10 HP: it grows with the rival's level.
    const int wallDef = 100 + 20 * rival.level;
    return WireValue::array({rival.name, attack, wallDef, team});
}

}  // namespace velmora::server::game
