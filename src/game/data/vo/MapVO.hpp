#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace velmora {

// A playable map level. Times are seconds of the server clock; -1 means not set.
struct MapVO {
    int id = 0;
    std::string name;
    std::string background;
    std::string music;
    int staminaCost = 0;
    bool instance = false;  // a time-limited event map
    std::string levelicon;
    bool isVerify = false;
    int displayState = 0;
    double startTime = 0;
    double endTime = 0;
    double intervalTime = 0;
    double continueTime = 0;
    int boutNum = 0;
    std::string storyID = "1";
    int nextMapID = -1;
    std::string colorType;
    int areaID = 0;
    double dropStartTime = 0;
    double dropEndTime = 0;
    int droprate = 0;

    // Server-clock readings (now) are whole seconds; the overloads without it read ServerTime.
    bool dropStarting() const;
    bool dropStarting(std::int64_t now) const;
    bool starting();
    bool starting(std::int64_t now);
    // End of the event window that began last (cached until the time passes it).
    double getEndTime();
    double getEndTime(std::int64_t now);

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(MapVO, id, name, background, music, staminaCost, instance, levelicon,
                                                isVerify, displayState, startTime, endTime, intervalTime,
                                                continueTime, boutNum, storyID, nextMapID, colorType, areaID,
                                                dropStartTime, dropEndTime, droprate)

private:
    std::optional<double> m_cachedEnd;  // not stored
};

}  // namespace velmora
