#pragma once
// Reply rows built from stored players and pets, in the layouts the client reads.
#include "PlayerStore.hpp"

#include "lib/net/rpc/WireValue.hpp"

#include <utility>
#include <vector>

namespace velmora::server {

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
