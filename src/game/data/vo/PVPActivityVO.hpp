#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "lib/net/rpc/WireValue.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// The arena season: periods of continuedTime seconds from startTime, separated by pauses of
// intervalTime seconds, until endTime. Times are seconds of the server clock; -1 means not set.
class PVPActivityVO : public IVO {
public:
    int actId = 0;
    int actType = 0;
    double startTime = 0;
    double endTime = 0;
    double continuedTime = 0;
    double intervalTime = 0;
    int costDiamondCount = 0;  // gem-revive offers one lost arena battle may make

    // Fills the fields from a season row of 6 or 7 values (hours in columns 4 and 5).
    void load(const WireValue& row);
    // End of the running period; during a pause the end of the next one (ServerTime's clock).
    double getEndTime();
    double getEndTime(std::int64_t now);

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(PVPActivityVO, actId, actType, startTime, endTime, continuedTime,
                                                intervalTime, costDiamondCount)

private:
    std::optional<double> m_cachedEnd;  // not stored
};

}  // namespace velmora
