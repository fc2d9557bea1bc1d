#include "Rows.hpp"

namespace velmora::server {

WireValue recordRow(const PlayerRow& p) {
    return WireValue::array({
        p.uid, p.name, p.sex, p.platform, p.staminaMax, p.friendMax, p.stamina,
        WireValue::number(static_cast<double>(p.registerTime)), WireValue::number(static_cast<double>(p.totalTime)),
        WireValue::number(static_cast<double>(p.exitTime)), p.level, p.expCurrent, p.expRequire, p.friendPoint,
        p.battleCurrentId, p.areaCurrentId, p.mapCurrentId, p.gold, p.diamond, p.pvpStaminaMax, p.pvpStamina,
        p.pvpRanking, p.pvpWinNum, p.pvpHasGift, WireValue::number(static_cast<double>(p.pvpStaminaRecover)),
        WireValue::number(static_cast<double>(p.staminaRecover)), p.specialGiftIds, p.pvpNeedEnergy,
        p.magicActivityNum,
    });
}

WireValue petRow(const PetRow& p) {
    return WireValue::array({p.kind, p.uid, p.exp, p.level, p.atk, p.hp, p.heal, p.highlighted, p.skillLv, p.lskillLv,
                             p.position, p.position == 0 ? 1 : 0, p.expTotal});
}

WireValue petInfo(int bagSizeMax, const std::vector<PetRow>& pets) {
    WireValue info = WireValue::array({bagSizeMax});
    for (const PetRow& p : pets) info.push(petRow(p));
    return info;
}

WireValue displayRows(const std::vector<std::pair<int, int>>& states) {
    WireValue rows = WireValue::array();
    for (const auto& [id, state] : states) rows.push(WireValue::array({WireValue::array({id}), WireValue::array({state})}));
    return rows;
}

WireValue makeFriendData(const std::vector<int>& claimed, int friendsMade) {
    WireValue list = WireValue::array();
    for (int n : claimed) list.push(n);
    return WireValue::array({list, friendsMade});
}

WireValue gemActivity(const PlayerRow& p) { return WireValue::array({p.magicSummonNum, p.magicActivityOn}); }

}  // namespace velmora::server
