#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "game/data/vo/MapVO.hpp"

namespace velmora {

// An area marker on a land picture, with its map levels.
struct AreaVO {
    int id = 0;
    std::string name;
    std::string resname;
    std::string levelicon;
    int x = 0;
    int y = 0;
    bool direction = false;
    int stageX = -600;
    int stageY = -500;
    int arrowX = 300;
    int arrowY = 60;
    int bannerX = 225;
    int bannerY = 250;
    int nextAreaID = -1;
    int stageID = 0;
    int displayState = 0;
    std::map<int, MapVO> mapDic;

    // True when any of its map levels is starting.
    bool starting() const;
    bool starting(std::int64_t now) const;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AreaVO, id, name, resname, levelicon, x, y, direction, stageX, stageY,
                                                arrowX, arrowY, bannerX, bannerY, nextAreaID, stageID, displayState,
                                                mapDic)
};

}  // namespace velmora
