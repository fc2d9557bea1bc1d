/*
 * Orders, empties and totals the bouts of a stage battle.
 */
#include "game/data/vo/BattleVO.hpp"

#include <algorithm>

namespace velmora {

int BattleVO::compare(const BoutVO& a, const BoutVO& b) {
    if (a.id < b.id) return -1;
    if (a.id > b.id) return 1;
    return 0;
}

void BattleVO::sortBouts() {
    std::stable_sort(bouts.begin(), bouts.end(),
                     [](const std::shared_ptr<BoutVO>& a, const std::shared_ptr<BoutVO>& b) { return compare(*a, *b) < 0; });
}

void BattleVO::clear() {
    // Monster lists are emptied first, so a bout still shared elsewhere loses its monsters too.
    for (auto& b : bouts)
        if (b) b->monsters.clear();
    bouts.clear();
}

int BattleVO::getMoney() const {
    int sum = 0;
    for (const auto& b : bouts)
        for (const auto& m : b->monsters) {
            sum += m->coin;
            // A coin of 10 with dropCoin 5 adds 15; with dropCoin -1 it adds 10.
            if (m->dropCoin > 0) sum += m->dropCoin;
        }
    return sum;
}

}  // namespace velmora
