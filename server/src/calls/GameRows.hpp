#pragma once
// Reply rows of the data-endpoint calls that describe other players: friends, mercenaries,
// invitations, search results, arena rivals, arena log entries and arena teams.
#include "CallContext.hpp"

#include <cstdint>
#include <string>

namespace velmora::server::game {

// [uid, level, name, exitTime ms, sex, leader PET13] — the head every player-type row starts with.
WireValue playerHead(CallContext& ctx, const PlayerRow& p);
// Friend row: head + [lastBattleTime ms, Facebook id, ""] (nine values, so the id is read).
WireValue friendRow(CallContext& ctx, const PlayerRow& p, std::int64_t lastBattleTime);
// Mercenary row: head + [friend flag, Facebook id].
WireValue mercenaryRow(CallContext& ctx, const PlayerRow& p, bool isFriend);
// Invitation row: head + [make-friend flag, Facebook id].
WireValue invitationRow(CallContext& ctx, const PlayerRow& p);

// Team attack value: int(sqrt(sum of attack x level over the team)).
int teamAttack(CallContext& ctx, const std::string& uid);
// [uid, name, ranking, ATK, level, Facebook id, leader PET13]
WireValue rivalRow(CallContext& ctx, const PlayerRow& p);
// [rivalName, isWin, ranking, isActive, Facebook id, level, rivalRank, rivalAtk, rivalUid, leader PET13]
WireValue logRow(CallContext& ctx, const PlayerRow& rival, bool isWin, int ranking, bool isActive);
// [name, attack, wallDef, [TEAM10 rows]]
WireValue arenaRecord(CallContext& ctx, const PlayerRow& rival);

}  // namespace velmora::server::game
