/*
 * Turns stored players and pets into the positional arrays sent in replies. A row is sized from
 * its field count first and then filled by named index, so the order of the assignments doesn't
 * matter but the index constants do. petInfo() builds on petRow(), and the remaining builders nest
 * small arrays directly. None of the functions keeps state or changes its input.
 */
#include "Rows.hpp"

namespace velmora::server {

WireValue recordRow(const PlayerRow& p) {
    WireValue::Array row(RecordField::count);
    row[RecordField::uid] = p.uid;
    row[RecordField::name] = p.name;
    row[RecordField::sex] = p.sex;
    row[RecordField::platform] = p.platform;
    row[RecordField::staminaMax] = p.staminaMax;
    row[RecordField::friendMax] = p.friendMax;
    row[RecordField::stamina] = p.stamina;
    // Times are passed as doubles, which hold whole numbers exactly up to 2^53.
    row[RecordField::registerTime] = WireValue::number(static_cast<double>(p.registerTime));
    row[RecordField::totalTime] = WireValue::number(static_cast<double>(p.totalTime));
    row[RecordField::exitTime] = WireValue::number(static_cast<double>(p.exitTime));
    row[RecordField::level] = p.level;
    row[RecordField::expCurrent] = p.expCurrent;
    row[RecordField::expRequire] = p.expRequire;
    row[RecordField::friendPoint] = p.friendPoint;
    row[RecordField::battleCurrentId] = p.battleCurrentId;
    row[RecordField::areaCurrentId] = p.areaCurrentId;
    row[RecordField::mapCurrentId] = p.mapCurrentId;
    row[RecordField::gold] = p.gold;
    row[RecordField::diamond] = p.diamond;
    row[RecordField::pvpStaminaMax] = p.pvpStaminaMax;
    row[RecordField::pvpStamina] = p.pvpStamina;
    row[RecordField::pvpRanking] = p.pvpRanking;
    row[RecordField::pvpWinNum] = p.pvpWinNum;
    row[RecordField::pvpHasGift] = p.pvpHasGift;
    row[RecordField::pvpStaminaRecover] = WireValue::number(static_cast<double>(p.pvpStaminaRecover));
    row[RecordField::staminaRecover] = WireValue::number(static_cast<double>(p.staminaRecover));
    row[RecordField::specialGiftIds] = p.specialGiftIds;
    row[RecordField::pvpNeedEnergy] = p.pvpNeedEnergy;
    row[RecordField::magicActivityNum] = p.magicActivityNum;
    return WireValue::array(std::move(row));
}

WireValue petRow(const PetRow& p) {
    WireValue::Array row(PetField::count);
    row[PetField::kind] = p.kind;
    row[PetField::uid] = p.uid;
    row[PetField::exp] = p.exp;
    row[PetField::level] = p.level;
    row[PetField::atk] = p.atk;
    row[PetField::hp] = p.hp;
    row[PetField::heal] = p.heal;
    row[PetField::highlighted] = p.highlighted;
    row[PetField::skillLv] = p.skillLv;
    row[PetField::lskillLv] = p.lskillLv;
    row[PetField::position] = p.position;
    // Derived from position on each call, so the two values can't disagree: position 0 gives 1,
    // position 3 gives 0.
    row[PetField::leader] = p.position == 0 ? 1 : 0;
    row[PetField::expTotal] = p.expTotal;
    return WireValue::array(std::move(row));
}

WireValue petInfo(int bagSizeMax, const std::vector<PetRow>& pets) {
    // The bag size takes index 0, so the pet at pets[i] lands at index i + 1; with no pets the
    // array holds the size alone.
    WireValue info = WireValue::array({bagSizeMax});
    for (const PetRow& p : pets) info.push(petRow(p));
    return info;
}

WireValue displayRows(const std::vector<std::pair<int, int>>& states) {
    WireValue rows = WireValue::array();
    // Both values get an array of their own: the pair {7, 2} becomes [[7], [2]].
    for (const auto& [id, state] : states) rows.push(WireValue::array({WireValue::array({id}), WireValue::array({state})}));
    return rows;
}

WireValue makeFriendData(const std::vector<int>& claimed, int friendsMade) {
    // Stays an empty array when nothing is claimed, so friendsMade keeps index 1.
    WireValue list = WireValue::array();
    for (int n : claimed) list.push(n);
    return WireValue::array({list, friendsMade});
}

WireValue gemActivity(const PlayerRow& p) { return WireValue::array({p.magicSummonNum, p.magicActivityOn}); }

}  // namespace velmora::server
