#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "game/data/vo/AreaVO.hpp"

namespace velmora {

// One land of the world map.
struct StageVO {
    int id = 0;
    std::string name;
    std::string resname;
    int displayState = 0;  // 0 locked, 1 open, 2 cleared
    int nextStageID = -1;
    std::map<int, AreaVO> areaDic;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(StageVO, id, name, resname, displayState, nextStageID, areaDic)
};

}  // namespace velmora
