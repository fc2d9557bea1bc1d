#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/data/vo/AreaVO.hpp"
#include "game/data/vo/BattleVO.hpp"
#include "game/data/vo/MapVO.hpp"
#include "game/data/vo/StageVO.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"
#include "rt/display/Rect.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {
class Bitmap;
class DisplayObject;
class MovieClip;
class Sprite;
class Tween;
}  // namespace velmora::rt

namespace velmora {

class AreaItem;
class MapItem_CP;
class Map_POP;
class StrokeText_CP;

// The world map: which land shows, the derived display states of its markers and level rows,
// the unlocking after a won level and the battle request of a tapped level. The records are the
// player's (stageDic of PlayerData); display states are only ever raised here.
class MapController : public Singleton<MapController> {
public:
    static constexpr int TUTORIAL_LAND = 1;
    static constexpr int SKY_LAND = 99;

    // What the last pass opened.
    static constexpr int PASS_LEVEL = 1;
    static constexpr int PASS_AREA = 2;
    static constexpr int PASS_LAND = 3;

    explicit MapController(Token) {}

    // The land to show; 99 is the sky land of the event levels.
    int currStageIndex = 1;
    bool isNormal = false;  // on the next showing, switch back from the sky land
    bool isDungon = false;  // on the next showing, switch to the sky land

    int currStageID = 1;  // land drawn at the moment
    int currLandID = 1;   // land to go back to from the sky land
    int currAreaID = 1;   // area opened last
    int currMapID = 1;    // level tapped or passed last
    bool isPassMap = false;
    int passType = -1;
    int openAreaID = -1;
    int arrowAreaIndex = -1;
    int arrowMapIndex = -1;

    // Forgets everything; the next showing of the map sets it up again.
    void reset();

    // 1 while an area's level list is showing (the area layer is hidden or fully transparent),
    // else 0; the back key zooms out on 1.
    int getCurMap() const;
    // Zooms out of the open area to the land. On a view already at full size no zoom runs, and
    // the input cover it put up is lifted at once, so the screen keeps taking input.
    void backStage();
    // Without a map screen (tests of the model): whether an area's level list shows.
    void setListShowing(bool showing) { m_listShowing = showing; }
    // Run by the map transition before the screen opens: the hub bar without the assistant and
    // the area hint while a level list shows, else with the assistant.
    void setCommonPopStatus();

    // ---- lands and paging ----
    struct Paging {
        bool prev = false;
        bool next = false;
    };
    // Which paging buttons show for currStageIndex.
    Paging checkStageState() const;
    // Shows the land of currStageIndex (the tutorial and locked lands fall back to land 1).
    // Returns the land drawn, or -1 when nothing is drawn.
    int updateCurrStage();
    void pageNext();
    void pagePrev();
    // The return land worked out at the first set-up of the map.
    static int returnLandOf(const std::map<int, StageVO>& stages);
    void goToDungon();
    void goToNormalMap();
    // The sky button: from a land to the sky land, from the sky back to the return land.
    void toggleSky();

    // ---- derived states of listed items ----
    // The running areas of a land as markers, area 1 and every sky area raised to open.
    std::vector<AreaVO*> listAreas(int stageID, std::int64_t now);
    // The running levels of an area as rows, level 1 and every sky level raised to open.
    std::vector<MapVO*> listLevels(int areaID, std::int64_t now);

    // The countdown of an event row for r seconds left: whole days, then the hours rounded up
    // (exactly 2 h reads 2), or, under an hour past the days, the minutes rounded up.
    struct Countdown {
        std::int64_t days = 0;
        std::int64_t hours = 0;    // 0: the minutes are shown
        std::int64_t minutes = 0;
    };
    static Countdown countdownOf(std::int64_t secondsLeft);

    // ---- unlocking ----
    void passMap(int mapID);

    // ---- the screen ----
    static constexpr double VIEW_WIDTH = 570;
    static constexpr double VIEW_HEIGHT = 600;
    static constexpr double ROW_STEP = 80;
    static constexpr double ROW_X_RIGHT = 315;
    static constexpr double ROW_X_LEFT = 10;
    static constexpr double SLIDE = 320;

    // Every showing of the map screen: the set-up the first time (or after reset, or for another
    // screen), the redraw after a won battle, the buttons wired anew, the event countdowns, and
    // the switch to or from the sky land when asked.
    void initialize(const std::shared_ptr<Map_POP>& window);
    // The paging buttons and the sky button.
    void nextStage();
    void prevStage();
    void showSkyStage();
    // A tap on an area marker: a locked one does nothing, an open one zooms in and slides in its
    // level rows (built anew only for another area than the one built last).
    void selectArea(AreaItem& marker);
    // A tap on a level row (on its story button when fromStoryButton): nothing on a row whose
    // event window has closed, else the level tap of the battle request.
    void tapRow(MapItem_CP& row, bool fromStoryButton);
    // Refreshes the countdown of every event row in the current list.
    void updateActivityMapTime();
    // The zoom rectangle an area opens at (half the viewport, moved by the area's stageX, stageY).
    static rt::Rect zoomRectOf(const AreaVO& area);
    // The start delay and duration of the slide-in of row i.
    static double slideDelayOf(int i) { return 1 + 0.1 * i; }
    static double slideTimeOf(int i) { return 0.1 + 0.05 * i; }

    // What the screen shows (null before the first set-up).
    std::shared_ptr<Map_POP> window() const { return m_window.lock(); }
    const std::vector<std::shared_ptr<AreaItem>>& areaItems() const { return m_areaItems; }
    const std::vector<std::shared_ptr<MapItem_CP>>& mapItems() const { return m_mapItems; }
    const rt::Rect& viewRect() const { return m_rect; }
    const std::shared_ptr<rt::Sprite>& areaLayer() const { return m_areaLayer; }
    const std::shared_ptr<rt::Sprite>& levelLayer() const { return m_levelLayer; }
    const std::shared_ptr<rt::Bitmap>& landPicture() const { return m_landPicture; }
    const std::shared_ptr<rt::MovieClip>& areaArrow() const { return m_areaArrow; }
    const std::shared_ptr<rt::MovieClip>& levelArrow() const { return m_levelArrow; }
    const std::shared_ptr<rt::MovieClip>& skyButton() const { return m_skyBtn; }
    const std::shared_ptr<rt::MovieClip>& nextButton() const { return m_next; }
    const std::shared_ptr<rt::MovieClip>& prevButton() const { return m_prev; }
    const std::shared_ptr<rt::MovieClip>& banner() const { return m_banner; }

    // ---- battle request ----
    enum class EnterResult { Ignored, BagFull, LowEnergy, Mercenary };
    // A tap on a level row (fromStoryButton: on its story button). Runs the bag and energy checks
    // and opens the mercenary screen.
    EnterResult enterBattle(int mapID, bool fromStoryButton);
    // "recoverStamina", then "battleStart" with the chosen mercenary.
    void requestBattleData();
    // The tutorial's first battle: stage 1, area 1, map 1 and no mercenary.
    void requestBattleDataHelp();
    // Reads a "battleStart" reply into a battle; nothing when it lacks bouts or elements.
    static std::shared_ptr<BattleVO> readBattleStart(const WireValue& reply);
    // The result handler of "battleStart" for both requests: a readable reply opens the battle,
    // any other shows the server-error message and leaves the screen as it is.
    void confirmHandler(const WireValue& reply);
    // The battle the last reply opened (null before, or after a refused reply).
    const std::shared_ptr<BattleVO>& lastBattle() const { return m_lastBattle; }

private:
    void sendBattleStart(WireValue::Array args);
    bool landOpen(int id) const;
    bool levelListShowing() const;
    bool screenBuilt() const { return m_areaLayer != nullptr && !m_window.expired(); }

    void buildScreen(const std::shared_ptr<Map_POP>& window);
    void dropScreen();
    void showPaging(const Paging& p);
    void setSkyFace(bool sky);
    void setTitle(const std::string& text);
    void initStage(const StageVO& land);
    void showLand(const StageVO& land);
    void zoomTo(const rt::Rect& target);
    void onUpdate();
    void resetCover();
    void addAreaItems(int stageID);
    void updateCurrArea();
    void addMapItems(int areaID, bool dir);
    void slideRowsIn();
    void updateMapArrowLoc();
    void clearAreaItems();
    void clearMapItems();
    void placeBanner(const AreaVO& area);

    bool m_listShowing = false;
    std::shared_ptr<BattleVO> m_lastBattle;

    std::weak_ptr<Map_POP> m_window;
    std::shared_ptr<rt::Sprite> m_areaLayer, m_levelLayer, m_pagingLayer;
    std::shared_ptr<rt::MovieClip> m_next, m_prev, m_areaArrow, m_levelArrow, m_banner, m_skyBtn;
    std::shared_ptr<StrokeText_CP> m_bannerName;
    std::shared_ptr<rt::Bitmap> m_landPicture;
    rt::Rect m_rect{0, 0, VIEW_WIDTH, VIEW_HEIGHT};
    rt::Rect m_zoomFrom, m_zoomTo;
    std::shared_ptr<double> m_zoomProgress = std::make_shared<double>(0);
    std::vector<std::shared_ptr<AreaItem>> m_areaItems;
    std::vector<rt::ListenerId> m_areaTaps;
    std::vector<std::shared_ptr<MapItem_CP>> m_mapItems;
    std::vector<std::pair<rt::ListenerId, rt::ListenerId>> m_rowTaps;
};

}  // namespace velmora
