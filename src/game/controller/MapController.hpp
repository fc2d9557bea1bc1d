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

namespace velmora {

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

    // 1 while an area's level list is showing, else 0 (the back key zooms out on 1).
    int getCurMap() const { return m_listShowing ? 1 : 0; }
    // Zooms out of the open area; harmless when no list is showing.
    void backStage();
    // The screen reports whether an area's level list shows (zoom finished in, or left).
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

    bool m_listShowing = false;
    std::shared_ptr<BattleVO> m_lastBattle;
};

}  // namespace velmora
