/*
 * Holds the calendar's reward days and marks them as signed or claimed from two bit masks. load or
 * setItems has to supply the days first, since loadUserData only updates days already in m_items.
 * The list keeps the order that the mask walk depends on, and m_byId points to the same objects
 * for lookups by id.
 */
#include "game/data/CalendarData.hpp"

#include <ctime>

#include "game/util/ServerTime.hpp"

namespace velmora {
namespace {

// The mask's binary digit at position p (1 = least significant); none beyond its length.
std::optional<bool> bitAt(std::uint64_t mask, int p) {
    if (p < 1 || p > 64) return std::nullopt;
    int length = 0;
    for (std::uint64_t m = mask; m; m >>= 1) ++length;
    // For mask 5, binary 101, positions 1 to 3 give true, false, true and position 4 gives none.
    if (length == 0) length = 1;  // "0" has one digit
    if (p > length) return std::nullopt;
    return ((mask >> (p - 1)) & 1u) != 0;
}

std::uint64_t maskOf(const WireValue& v) {
    double d = v.asNumber();
    // Written as a negation so that NaN also ends up as 0.
    if (!(d >= 0)) return 0;
    // This literal rounds to 2^64 as a double, which does not fit the type, so such values are
    // capped before the cast.
    if (d >= 18446744073709551615.0) return ~std::uint64_t{0};
    return static_cast<std::uint64_t>(d);
}

}  // namespace

void CalendarData::load(const WireValue& rows) {
    m_items.emplace();
    m_byId.clear();
    for (const auto& row : rows.items()) {
        auto vo = std::make_shared<CalendarVO>();
        vo->id = row[0].toText();
        vo->rewardType = row[1].toText();
        vo->reward = row[2].toText();
        // The first row of an id wins; later duplicates are dropped from both the list and the
        // index.
        if (m_byId.count(vo->id)) continue;
        m_byId.emplace(vo->id, vo);
        m_items->push_back(std::move(vo));
    }
}

void CalendarData::loadUserData(const WireValue& masks) {
    std::time_t t = static_cast<std::time_t>(ServerTime::instance().currentServerTime());
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_mon counts from 0, while the ids carry months from 1.
    loadUserData(masks, tm.tm_mon + 1);
}

void CalendarData::loadUserData(const WireValue& masks, int month) {
    if (!m_items || m_items->empty()) return;
    const std::uint64_t sign = maskOf(masks[0]);
    const std::uint64_t claimed = maskOf(masks[1]);
    int p = 1;
    bool inCurrent = false;
    for (const auto& day : *m_items) {
        int m = 0;
        if (day->id.size() >= 2) m = (day->id[0] - '0') * 10 + (day->id[1] - '0');
        // Stopping here relies on the days being sorted by month.
        if (m > month) break;
        if (m != month - 1 && m != month) continue;
        if (m == month && !inCurrent) {
            inCurrent = true;
            // The current month starts at position 32 however short the previous one was: after 28
            // days p is 29 and jumps to 32.
            if (p <= 31) p = 32;
        }
        // A position beyond the mask's length leaves the day's flag as it was.
        if (auto b = bitAt(sign, p)) day->setSignIn(*b);
        if (auto b = bitAt(claimed, p)) day->setIsGet(*b);
        ++p;
    }
}

std::shared_ptr<CalendarVO> CalendarData::getItemById(const std::string& id) const {
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

void CalendarData::setItems(const std::optional<List>& items) {
    // Fills an unset list only; even an empty list from load counts as set.
    if (m_items || !items) return;
    m_items = items;
    rebuildIndex();
}

void CalendarData::rebuildIndex() {
    m_byId.clear();
    if (!m_items) return;
    for (const auto& d : *m_items)
        if (d) m_byId.emplace(d->id, d);
}

}  // namespace velmora
