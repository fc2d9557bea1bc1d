#pragma once
#include <nlohmann/json.hpp>

#include "lib/net/rpc/WireValue.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// One prize row of the arena ranking rewards. ranking -1 marks the open-ended last row.
class PVPRankingRewardVO : public IVO {
public:
    int ranking = 0;
    int gold = 0;
    int diamond = 0;
    int petID1 = 0;
    int petNum1 = 0;
    int petID2 = 0;
    int petNum2 = 0;
    int petID3 = 0;
    int petNum3 = 0;
    int petID4 = 0;
    int petNum4 = 0;

    // Fills the members from an 11-value row in member order.
    void load(const WireValue& row);
    // Pet prize n (1..4) as the prize screens address it ("petID" / "petNum" + n); 0 otherwise.
    int petID(int n) const;
    int petNum(int n) const;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(PVPRankingRewardVO, ranking, gold, diamond, petID1, petNum1, petID2,
                                                petNum2, petID3, petNum3, petID4, petNum4)
};

}  // namespace velmora
