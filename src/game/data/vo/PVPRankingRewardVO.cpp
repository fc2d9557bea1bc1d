/*
 * Spreads a reward row over named fields and lets callers pick a pet prize by number.
 */
#include "game/data/vo/PVPRankingRewardVO.hpp"

namespace velmora {

void PVPRankingRewardVO::load(const WireValue& row) {
    // The order of these pointers is the column order: row[3] fills petID1 and row[4] petNum1.
    // Moving an entry changes which column a field receives.
    int* members[] = {&ranking, &gold,   &diamond, &petID1, &petNum1, &petID2,
                      &petNum2, &petID3, &petNum3, &petID4, &petNum4};
    for (std::size_t i = 0; i < std::size(members); ++i) *members[i] = static_cast<int>(row[i].asInt(0));
}

int PVPRankingRewardVO::petID(int n) const {
    switch (n) {
        case 1:
            return petID1;
        case 2:
            return petID2;
        case 3:
            return petID3;
        case 4:
            return petID4;
        default:
            return 0;
    }
}

int PVPRankingRewardVO::petNum(int n) const {
    switch (n) {
        case 1:
            return petNum1;
        case 2:
            return petNum2;
        case 3:
            return petNum3;
        case 4:
            return petNum4;
        default:
            return 0;
    }
}

}  // namespace velmora
