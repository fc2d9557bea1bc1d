#include "game/controller/MapController.hpp"

#include <algorithm>

#include "game/controller/PlayerController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"

namespace velmora {
namespace {

void raise(int& state, int to) { state = std::max(state, to); }

StageVO* stageOf(int id) {
    auto& dic = PlayerData::instance().stageDic;
    auto it = dic.find(id);
    return it == dic.end() ? nullptr : &it->second;
}

}  // namespace

void MapController::reset() {
    currStageIndex = currMapID = currLandID = currAreaID = currStageID = 1;
    arrowAreaIndex = arrowMapIndex = passType = openAreaID = -1;
    isPassMap = false;
    m_listShowing = false;
}

void MapController::backStage() {
    // Only an open list zooms out; otherwise the screen keeps taking input as it is.
    if (!m_listShowing) return;
    m_listShowing = false;
    openAreaID = -1;
}

void MapController::setCommonPopStatus() {
    if (!Common_POP::exists()) return;
    auto& hub = Common_POP::instance();
    if (m_listShowing) {
        hub.show(false);
        hub.setInfoByType(CommonInfo_CP::HINT, {LanguageManager::instance().getTextByID("UI_0917_06")});
    } else {
        hub.show(true);
    }
}

bool MapController::landOpen(int id) const {
    const StageVO* s = stageOf(id);
    return s && s->displayState != 0;
}

MapController::Paging MapController::checkStageState() const {
    Paging p;
    p.next = landOpen(currStageIndex + 1);
    p.prev = currStageIndex - 1 != TUTORIAL_LAND && landOpen(currStageIndex - 1);
    return p;
}

int MapController::updateCurrStage() {
    const bool tutorial = PlayerData::instance().helpON;
    if (currStageIndex != SKY_LAND && (tutorial || !landOpen(currStageIndex))) currStageIndex = TUTORIAL_LAND;
    const StageVO* s = stageOf(currStageIndex);
    if (!s) return -1;
    if (s->displayState == 0 && s->id != TUTORIAL_LAND && s->id != SKY_LAND) return -1;
    currStageID = s->id;
    return currStageID;
}

void MapController::pageNext() {
    const StageVO* s = stageOf(currStageIndex);
    if (s && s->nextStageID != -1) ++currStageIndex;
    updateCurrStage();
}

void MapController::pagePrev() {
    if (currStageIndex > 2) --currStageIndex;
    updateCurrStage();
}

int MapController::returnLandOf(const std::map<int, StageVO>& stages) {
    for (const auto& [id, s] : stages)
        if (id != SKY_LAND && s.displayState == 1) return id;
    for (auto it = stages.rbegin(); it != stages.rend(); ++it)
        if (it->first != SKY_LAND && it->second.displayState == 2) return it->first;
    return 1;
}

void MapController::goToDungon() {
    if (currStageID == SKY_LAND) return;
    if (currLandID == SKY_LAND) currLandID = 2;
    currStageIndex = SKY_LAND;
    updateCurrStage();
    backStage();
}

void MapController::goToNormalMap() {
    if (currStageID != SKY_LAND) return;
    currStageIndex = currLandID;
    updateCurrStage();
    backStage();
}

void MapController::toggleSky() {
    if (currStageID == SKY_LAND) {
        currStageIndex = currLandID;
    } else {
        currLandID = currStageIndex;
        currStageIndex = SKY_LAND;
    }
    updateCurrStage();
    backStage();
}

std::vector<AreaVO*> MapController::listAreas(int stageID, std::int64_t now) {
    std::vector<AreaVO*> out;
    StageVO* s = stageOf(stageID);
    if (!s) return out;
    for (auto& [id, area] : s->areaDic) {
        if (!area.starting(now)) continue;
        if (stageID == SKY_LAND || (area.id == 1 && area.displayState == 0)) raise(area.displayState, 1);
        out.push_back(&area);
    }
    return out;
}

std::vector<MapVO*> MapController::listLevels(int areaID, std::int64_t now) {
    std::vector<MapVO*> out;
    AreaVO* area = PlayerData::instance().getAreaVOById(areaID);
    if (!area) return out;
    openAreaID = areaID;
    for (auto& [id, level] : area->mapDic) {
        if (!level.starting(now)) continue;
        if (area->stageID == SKY_LAND || (level.id == 1 && level.displayState == 0)) raise(level.displayState, 1);
        out.push_back(&level);
    }
    return out;
}

void MapController::passMap(int mapID) {
    auto& pd = PlayerData::instance();
    MapVO* level = pd.getMapVOById(mapID);
    if (!level) return;
    currMapID = level->id;
    isPassMap = true;
    passType = PASS_LEVEL;
    if (level->displayState == 2 || level->instance) return;

    level->displayState = 2;
    if (level->nextMapID != -1)
        if (MapVO* next = pd.getMapVOById(level->nextMapID); next && next->displayState == 0) next->displayState = 1;

    if (AreaVO* area = pd.getAreaVOById(level->areaID)) {
        // The area is cleared once every level is; a state already reached is kept.
        const bool allCleared = std::all_of(area->mapDic.begin(), area->mapDic.end(),
                                            [](const auto& e) { return e.second.displayState >= 2; });
        raise(area->displayState, allCleared ? 2 : 1);
        if (area->displayState == 2) {
            if (area->nextAreaID != -1)
                if (AreaVO* next = pd.getAreaVOById(area->nextAreaID); next && next->displayState == 0) {
                    next->displayState = 1;
                    passType = PASS_AREA;
                }
            if (StageVO* land = stageOf(area->stageID)) {
                const bool landCleared = std::all_of(land->areaDic.begin(), land->areaDic.end(),
                                                     [](const auto& e) { return e.second.displayState >= 2; });
                raise(land->displayState, landCleared ? 2 : 1);
                if (land->displayState == 2 && land->nextStageID != -1)
                    if (StageVO* nextLand = stageOf(land->id + 1); nextLand && nextLand->displayState == 0) {
                        nextLand->displayState = 1;
                        ++currStageIndex;
                        passType = PASS_LAND;
                    }
            }
        }
    }
    PlayerController::saveDisplayType();
}

}  // namespace velmora
