#pragma once
// Reply rows built from stored players and pets, in the layouts the client reads.
#include "PlayerStore.hpp"

#include "lib/net/rpc/WireValue.hpp"

#include <cstddef>
#include <utility>
#include <vector>

namespace velmora::server {

// Positions of the values in the 29-value player record, shared by the row builder and every reader of it.
namespace RecordField {
inline constexpr std::size_t uid = 0;
inline constexpr std::size_t name = 1;
inline constexpr std::size_t sex = 2;
inline constexpr std::size_t platform = 3;
inline constexpr std::size_t staminaMax = 4;
inline constexpr std::size_t friendMax = 5;
inline constexpr std::size_t stamina = 6;
inline constexpr std::size_t registerTime = 7;
inline constexpr std::size_t totalTime = 8;
inline constexpr std::size_t exitTime = 9;
inline constexpr std::size_t level = 10;
inline constexpr std::size_t expCurrent = 11;
inline constexpr std::size_t expRequire = 12;
inline constexpr std::size_t friendPoint = 13;
inline constexpr std::size_t battleCurrentId = 14;
inline constexpr std::size_t areaCurrentId = 15;
inline constexpr std::size_t mapCurrentId = 16;
inline constexpr std::size_t gold = 17;
inline constexpr std::size_t diamond = 18;
inline constexpr std::size_t pvpStaminaMax = 19;
inline constexpr std::size_t pvpStamina = 20;
inline constexpr std::size_t pvpRanking = 21;
inline constexpr std::size_t pvpWinNum = 22;
inline constexpr std::size_t pvpHasGift = 23;
inline constexpr std::size_t pvpStaminaRecover = 24;
inline constexpr std::size_t staminaRecover = 25;
inline constexpr std::size_t specialGiftIds = 26;
inline constexpr std::size_t pvpNeedEnergy = 27;
inline constexpr std::size_t magicActivityNum = 28;
inline constexpr std::size_t count = 29;
}  // namespace RecordField

// Positions of the values in the 13-value owned-pet row (leader: 1 when in slot 0), shared by the row builder and every reader of it.
namespace PetField {
inline constexpr std::size_t kind = 0;
inline constexpr std::size_t uid = 1;
inline constexpr std::size_t exp = 2;
inline constexpr std::size_t level = 3;
inline constexpr std::size_t atk = 4;
inline constexpr std::size_t hp = 5;
inline constexpr std::size_t heal = 6;
inline constexpr std::size_t highlighted = 7;
inline constexpr std::size_t skillLv = 8;
inline constexpr std::size_t lskillLv = 9;
inline constexpr std::size_t position = 10;
inline constexpr std::size_t leader = 11;
inline constexpr std::size_t expTotal = 12;
inline constexpr std::size_t count = 13;
}  // namespace PetField

// The 29-value player record.
WireValue recordRow(const PlayerRow& p);
// The 13-value owned-pet row.
WireValue petRow(const PetRow& p);
// [bagSizeMax, pet row, pet row, ...]
WireValue petInfo(int bagSizeMax, const std::vector<PetRow>& pets);
// [[id], [state]] rows (species or map display states).
WireValue displayRows(const std::vector<std::pair<int, int>>& states);
// [[claimed friendNum, ...], friends made]
WireValue makeFriendData(const std::vector<int>& claimed, int friendsMade);
// [gem summons done, activity on]
WireValue gemActivity(const PlayerRow& p);

}  // namespace velmora::server
