/*
 * Reads the merge reply into a record that starts at the pet's values from before the merge and
 * moves forward one row at a time. Nothing reaches the owned pet until setOwenPetInfo(), which
 * first uses up the remaining rows. Skill level and final experience come straight from the reply
 * and do not change with the rows.
 */
#include "org/module/ui/petCompound/vo/PetCompoundResult_POP_VO.hpp"

#include <cmath>
#include <limits>

#include "game/data/PlayerData.hpp"

namespace velmora {

namespace {

// A reply number as a 32-bit whole number: fractions cut off, out-of-range values clamped,
// anything that is not a number 0.
int whole(const WireValue& v) {
    if (!v.isNumber()) return 0;
    // Cuts towards zero: 12.9 gives 12 and -3.7 gives -3.
    const double d = std::trunc(v.asNumber(0));
    // NaN and both infinities give 0 and are not clamped. The range tests below must come before
    // the cast, which is undefined for a double that int cannot hold.
    if (!std::isfinite(d)) return 0;
    if (d > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (d < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

}  // namespace

PetCompoundResult_POP_VO::PetCompoundResult_POP_VO(std::shared_ptr<PetVO> pet, std::vector<std::shared_ptr<PetVO>> mats,
                                                   const WireValue& reply)
    : m_petVO(std::move(pet)), m_mats(std::move(mats)) {
    if (m_petVO) {
        m_lvCurrent = m_petVO->lvCurrent;
        m_hpCurrent = m_petVO->hpCurrent;
        m_atkCurrent = m_petVO->atkCurrent;
        m_healCurrent = m_petVO->healCurrent;
        m_expTotal = m_petVO->expTotal;
    }
    const bool list = reply.isArray();
    // Gives null past the end or when the reply is no list, so the member concerned keeps its
    // default.
    auto at = [&](std::size_t i) -> const WireValue* { return list && i < reply.size() ? &reply[i] : nullptr; };
    if (const auto* v = at(0); v && v->isNumber()) m_compoundType = v->asNumber(0);
    if (const auto* v = at(1)) m_compoundExp = whole(*v);
    if (const auto* v = at(2)) m_expCurrent = whole(*v);
    if (const auto* v = at(3)) m_skillLV = whole(*v);
    if (const auto* rows = at(4); rows && rows->isArray()) {
        for (const auto& row : rows->items()) {
            // Starts as zeros, so a short row {5, 120} becomes {5, 120, 0, 0, 0}. Extra entries
            // are ignored, and a row that is no list still counts as one step.
            Row r{};
            if (row.isArray())
                for (std::size_t i = 0; i < r.size() && i < row.size(); ++i) r[i] = whole(row[i]);
            m_data.push_back(r);
        }
    }
}

void PetCompoundResult_POP_VO::setNextPetInfo() {
    if (m_data.empty()) return;
    // Copied, because the erase below would invalidate a reference to the first row.
    const Row row = m_data.front();
    m_data.erase(m_data.begin());
    m_lvCurrent = row[0];
    m_hpCurrent = row[1];
    m_atkCurrent = row[2];
    m_healCurrent = row[3];
    m_expTotal = row[4];
}

void PetCompoundResult_POP_VO::setOwenPetInfo() {
    if (!m_petVO) return;
    auto own = PlayerData::instance().getPetOwnBuUid(m_petVO->UID());
    // Leaves before the rows are used up, so the record is unchanged too.
    if (!own) return;
    while (!m_data.empty()) setNextPetInfo();
    // With rows for levels 11 and 12 left, 12 is written; with no rows from the start, the level
    // read from the pet at construction is written.
    own->lvCurrent = m_lvCurrent;
    own->skillLV = m_skillLV;
    own->hpCurrent = m_hpCurrent;
    own->atkCurrent = m_atkCurrent;
    own->healCurrent = m_healCurrent;
    own->expCurrent = m_expCurrent;
    own->expTotal = m_expTotal;
}

}  // namespace velmora
