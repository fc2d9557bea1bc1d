/*
 * Fills a rival entry from a row whose last two columns may be absent.
 */
#include "game/data/vo/PVPRivalVO.hpp"

#include "game/controller/PlayerController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/RowReader.hpp"

namespace velmora {

void PVPRivalVO::load(const WireValue& row) {
    m_uid = row[0].toText();
    m_name = row[1].toText();
    m_ranking = RowReader::int32(row[2]);
    m_atk = RowReader::int32(row[3]);
    m_level = RowReader::int32(row[4]);
    // Photo and pet are emptied first because a short row skips their assignments, and a refilled
    // entry would otherwise keep the previous rival's.
    m_photo.clear();
    m_pet.reset();
    if (row.size() > 5) {
        const std::string fb = row[5].toText();
        if (!fb.empty()) m_photo = PlayerData::getFBUrlByID(fb);
    }
    if (row.size() > 6) m_pet = PlayerController::generatePet(row[6]);
}

}  // namespace velmora
