/*
 * Reads a season row and works out when an arena period ends. load converts the columns and clears
 * the cached end; getEndTime derives it from the period and pause lengths and reuses it until the
 * clock gets there.
 */
#include "game/data/vo/PVPActivityVO.hpp"

#include <cmath>

#include "game/data/RowReader.hpp"
#include "game/util/ServerTime.hpp"

namespace velmora {

void PVPActivityVO::load(const WireValue& row) {
    actId = RowReader::int32(row[0]);
    actType = RowReader::int32(row[1]);
    startTime = RowReader::isMinusOne(row[2]) ? -1.0 : RowReader::number(row[2]);
    endTime = RowReader::isMinusOne(row[3]) ? -1.0 : RowReader::number(row[3]);
    continuedTime = RowReader::hoursToSeconds(row[4]);
    intervalTime = RowReader::hoursToSeconds(row[5]);
    costDiamondCount = row.size() >= 7 ? RowReader::int32(row[6]) : 0;
    // Without this, an end worked out from the previous row would be returned until the clock
    // passed it.
    m_cachedEnd.reset();
}

double PVPActivityVO::getEndTime() { return getEndTime(ServerTime::instance().currentServerTime()); }

double PVPActivityVO::getEndTime(std::int64_t now) {
    const double t = static_cast<double>(now);
    if (endTime != -1 && t >= endTime) return endTime;
    if (continuedTime < 0 || intervalTime < 0) return endTime;
    if (m_cachedEnd && t < *m_cachedEnd) return *m_cachedEnd;
    if (continuedTime == 0 && intervalTime == 0) return startTime;
    double end = startTime + continuedTime;
    const double cycle = continuedTime + intervalTime;
    // With start 0, period 100 and pause 50, now 120 gives k = 1 and end 250; now 250 gives k = 2
    // and end 400.
    if (t >= end && cycle > 0) {
        // Whole cycles passed since the first period's end, then one more.
        double k = std::floor((t - end) / cycle) + 1;
        end += k * cycle;
    }
    m_cachedEnd = end;
    return end;
}

}  // namespace velmora
