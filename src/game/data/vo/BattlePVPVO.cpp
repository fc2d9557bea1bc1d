/*
 * Fills an arena rival from one positional reply row, building a pet per team row and letting
 * SearchUtil complete it from the species data.
 */
#include "game/data/vo/BattlePVPVO.hpp"

#include "game/data/RowReader.hpp"
#include "game/util/SearchUtil.hpp"

namespace velmora {

void BattlePVPVO::initVO(const WireValue& row) {
    name = row[0].toText();
    attack = RowReader::int32(row[1]);
    wallDef = RowReader::int32(row[2]);
    // Pets are appended to whatever petTeam already holds, so clear() has to run between two fills
    // of the same object.
    for (const auto& r : row[3].items()) {
        auto pet = std::make_shared<PetVO>();
        pet->setID_prefix(r[0].toText());
        pet->setUID(r[1].toText());
        pet->lvCurrent = RowReader::int32(r[2]);
        pet->atkCurrent = RowReader::int32(r[3]);
        pet->hpCurrent = RowReader::int32(r[4]);
        pet->healCurrent = RowReader::int32(r[5]);
        pet->skillLV = RowReader::int32(r[6]);
        pet->lskillLV = RowReader::int32(r[7]);
        pet->position = RowReader::int32(r[8]);
        pet->isLeader = RowReader::truth(r[9]);
        SearchUtil::getPetBasicInfo(*pet);
        petTeam.push_back(std::move(pet));
    }
}

}  // namespace velmora
