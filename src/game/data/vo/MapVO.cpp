/*
 * Decides from the server time whether a map level is open, when its current window ends and
 * whether its drop bonus runs. Each check has a form taking the time, so several can share one
 * instant. An area counts as starting once one of its maps does.
 */
#include "game/data/vo/MapVO.hpp"

#include <cmath>

#include "game/data/vo/AreaVO.hpp"
#include "game/util/ServerTime.hpp"

namespace velmora {
namespace {
std::int64_t serverNow() { return ServerTime::instance().currentServerTime(); }
}  // namespace

bool MapVO::dropStarting() const { return dropStarting(serverNow()); }
bool MapVO::dropStarting(std::int64_t now) const {
    double t = static_cast<double>(now);
    return droprate > 1 && t >= dropStartTime && t < dropEndTime;
}

bool MapVO::starting() { return starting(serverNow()); }
bool MapVO::starting(std::int64_t now) {
    if (!instance) return true;
    double t = static_cast<double>(now);
    // A startTime of -1 means no lower bound.
    if (startTime != -1 && t < startTime) return false;
    return t < getEndTime(now);
}

double MapVO::getEndTime() { return getEndTime(serverNow()); }
double MapVO::getEndTime(std::int64_t now) {
    double t = static_cast<double>(now);
    if (endTime != -1 && t >= endTime) return endTime;
    // The stored end is reused until the time reaches it; after that the window is worked out
    // again.
    if (m_cachedEnd && t < *m_cachedEnd) return *m_cachedEnd;
    double end = startTime + continueTime;
    if (intervalTime > 0 && t >= startTime) {
        // The last repeat start that the time has reached: startTime + k * intervalTime.
        double k = std::floor((t - startTime) / intervalTime);
        // With startTime 100, intervalTime 50 and continueTime 20, time 160 gives k = 1 and end
        // 170; at 175 the end is still 170, so the map is closed until 200.
        end = startTime + k * intervalTime + continueTime;
    }
    m_cachedEnd = end;
    return end;
}

bool AreaVO::starting() const { return starting(serverNow()); }
bool AreaVO::starting(std::int64_t now) const {
    for (const auto& entry : mapDic) {
        const MapVO& map = entry.second;
        MapVO copy = map;  // starting() caches; the area's view must not change its maps
        if (copy.starting(now)) return true;
    }
    return false;
}

}  // namespace velmora
