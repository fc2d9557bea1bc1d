/*
 * Fills a battle log entry from a row by column position. Each load overwrites every member, so a
 * refilled entry keeps nothing of the earlier row.
 */
#include "game/data/vo/PVPBattleReportVO.hpp"

#include "game/controller/PlayerController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/RowReader.hpp"

namespace velmora {

void PVPBattleReportVO::load(const WireValue& row) {
    m_rivalName = row[0].toText();
    m_isWin = RowReader::intFlag(row[1]);
    m_ranking = RowReader::int32(row[2]);
    m_isActive = RowReader::intFlag(row[3]);
    const std::string fb = row[4].toText();
    // The address is built only from a non-empty id, since photo() signals a missing one by being
    // empty.
    m_photo = fb.empty() ? std::string() : PlayerData::getFBUrlByID(fb);
    m_level = RowReader::int32(row[5]);
    m_rivalRank = RowReader::int32(row[6]);
    m_rivalAtk = RowReader::int32(row[7]);
    m_rivalUID = row[8].toText();
    m_pet = PlayerController::generatePet(row[9]);
}

}  // namespace velmora
