#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The world map controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
class MapController : public Singleton<MapController> {
public:
    explicit MapController(Token) {}
    // The land the world map shows (99 is the event land).
    int currStageIndex = 1;
    bool isNormal = false;
    bool isDungon = false;
    void reset() { currStageIndex = 1; }
    // 1 when an area's map-level list is open, else 0.
    int getCurMap() const { return 0; }
    void backStage() {}
    void setCommonPopStatus() {}
};

}  // namespace velmora
