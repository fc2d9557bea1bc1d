/*
 * Runs the land, area and level map and the request that starts a battle. The current land lives
 * in currStageIndex; updateCurrStage checks it and has it drawn, while selectArea and backStage
 * move between the area markers and the level rows by fading two layers and zooming the land
 * picture. Display states in PlayerData decide what is open, and passMap advances them after a
 * win, leaving passType for the next initialize. enterBattle records the chosen level, and a later
 * battleStart reply is parsed, completed from that level and handed to BattleController.
 */
#include "game/controller/MapController.hpp"

#include <algorithm>

#include "game/controller/BattleController.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/controller/shop/ShopMainController.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/util/ServerTime.hpp"
#include "lib/net/rpc/ZRPCRequester.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/err/Err_Server_VO.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "game/controller/help/HelpController.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/map/compoent/AreaItem.hpp"
#include "org/module/ui/map/compoent/MapItem_CP.hpp"
#include "org/module/ui/map/pop/Map_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/DisplayObjectUtil.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/library/Library.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {
namespace {

constexpr std::int64_t kBattleTimeOutMs = 60000;
// Shown when "battleStart" answers with a reply the battle cannot be built from.
constexpr const char* kBadBattleReply =
    "The server sent a battle that cannot be played. Please try again.&&"
    "サーバーから受け取ったバトルを開始できません。もう一度お試しください。";

// States only rise through this helper, so a cleared entry (2) is not set back to open (1).
void raise(int& state, int to) { state = std::max(state, to); }

std::int64_t serverNow() { return ServerTime::instance().currentServerTime(); }

// Falls back to an empty clip when the library or the symbol is missing, so buildScreen can use
// the result without a null test.
std::shared_ptr<rt::MovieClip> symbol(const char* name) {
    rt::Library* lib = rt::Library::current();
    auto clip = lib ? std::dynamic_pointer_cast<rt::MovieClip>(lib->createSymbol(name)) : nullptr;
    if (!clip) clip = std::make_shared<rt::MovieClip>();
    clip->setName(name);
    return clip;
}

std::shared_ptr<rt::TextField> textChild(const rt::DisplayObjectContainer& clip, const char* name) {
    return std::dynamic_pointer_cast<rt::TextField>(clip.getChildByName(name));
}

// Covers and uncovers have to pair up: selectArea and backStage add one, and the end of zoomTo
// removes it through resetCover.
void cover(bool on) {
    if (!GlobalManager::exists()) return;
    if (on) GlobalManager::instance().addCover("tipLayer");
    else GlobalManager::instance().removeCover("tipLayer");
}

// A layer fade that leaves the layer invisible at alpha 0, with an action at its end.
void fade(const std::shared_ptr<rt::DisplayObject>& target, double seconds, double to, double delay = 0,
          std::function<void()> done = {}) {
    if (!target) return;
    rt::TweenVars v;
    v.set("autoAlpha", to);
    v.delay = delay;
    v.onComplete = std::move(done);
    rt::Tween::to(target, seconds, std::move(v));
}

// The comparison is exact; backStage uses it to tell whether there is a zoom to undo.
bool full(const rt::Rect& r) {
    return r.x == 0 && r.y == 0 && r.width == MapController::VIEW_WIDTH && r.height == MapController::VIEW_HEIGHT;
}

// The pointer leads into the player's own dictionary, so a write through it changes the stored
// progress. An unknown id gives null.
StageVO* stageOf(int id) {
    auto& dic = PlayerData::instance().stageDic;
    auto it = dic.find(id);
    return it == dic.end() ? nullptr : &it->second;
}

}  // namespace

// Returns the selection to the first land, area and level; -1 marks an arrow, pass type or open
// area that is not set. Clearing openAreaID also makes the next selectArea build its rows anew.
void MapController::reset() {
    currStageIndex = currMapID = currLandID = currAreaID = currStageID = 1;
    arrowAreaIndex = arrowMapIndex = passType = openAreaID = -1;
    isPassMap = false;
    m_listShowing = false;
    m_lastBattle.reset();
    dropScreen();
}

// Gives 1 when the area markers are out of view and 0 while they show. Without a built screen the
// m_listShowing flag answers instead.
int MapController::getCurMap() const {
    if (!screenBuilt()) return m_listShowing ? 1 : 0;
    return !m_areaLayer->visible() || m_areaLayer->alpha() == 0 ? 1 : 0;
}

// Visibility alone is not enough: selectArea makes the layer visible at alpha 0 and backStage
// leaves it visible for a while after fading it, so alpha is tested as well. enterBattle ignores
// calls while this is false.
bool MapController::levelListShowing() const {
    if (!screenBuilt()) return m_listShowing;
    return m_levelLayer->visible() && m_levelLayer->alpha() > 0;
}

void MapController::setCommonPopStatus() {
    if (!Common_POP::exists()) return;
    auto& hub = Common_POP::instance();
    if (screenBuilt() ? m_levelLayer->visible() : m_listShowing) {
        hub.show(false);
        hub.setInfoByType(CommonInfo_CP::HINT, {LanguageManager::instance().getTextByID("UI_0917_06")});
    } else {
        hub.show(true);
    }
}

// A land missing from the dictionary counts as closed, so callers can ask for an index past either
// end.
bool MapController::landOpen(int id) const {
    const StageVO* s = stageOf(id);
    return s && s->displayState != 0;
}

// Paging back does not offer the tutorial land, even when it is open.
MapController::Paging MapController::checkStageState() const {
    Paging p;
    p.next = landOpen(currStageIndex + 1);
    p.prev = currStageIndex - 1 != TUTORIAL_LAND && landOpen(currStageIndex - 1);
    return p;
}

// Settles on a land that may be shown and returns its id, or -1 with currStageID unchanged. During
// the tutorial, or when the wanted land is closed, the index falls back to the tutorial land; the
// sky land is exempt from both tests. Without a screen just the selection changes, otherwise
// initStage draws the land.
int MapController::updateCurrStage() {
    const bool tutorial = PlayerData::instance().helpON;
    if (currStageIndex != SKY_LAND && (tutorial || !landOpen(currStageIndex))) currStageIndex = TUTORIAL_LAND;
    showPaging(checkStageState());
    const StageVO* s = stageOf(currStageIndex);
    if (!s) return -1;
    if (s->displayState == 0 && s->id != TUTORIAL_LAND && s->id != SKY_LAND) return -1;
    currStageID = s->id;
    if (screenBuilt()) initStage(*s);
    return currStageID;
}

// nextStageID is used as a sign that another land follows; the step itself is one index up.
// updateCurrStage then checks whether that land is open.
void MapController::pageNext() {
    const StageVO* s = stageOf(currStageIndex);
    if (s && s->nextStageID != -1) ++currStageIndex;
    updateCurrStage();
}

// The step stops at index 2, so paging back does not reach index 1.
void MapController::pagePrev() {
    if (currStageIndex > 2) --currStageIndex;
    updateCurrStage();
}

// The first open but uncleared land in id order wins, otherwise the highest cleared one. States 2,
// 2, 1 for lands 1 to 3 give 3; states 2, 2, 0 give 2; with neither kind the answer is 1. The sky
// land is skipped in both passes.
int MapController::returnLandOf(const std::map<int, StageVO>& stages) {
    for (const auto& [id, s] : stages)
        if (id != SKY_LAND && s.displayState == 1) return id;
    for (auto it = stages.rbegin(); it != stages.rend(); ++it)
        if (it->first != SKY_LAND && it->second.displayState == 2) return it->first;
    return 1;
}

void MapController::goToDungon() {
    if (currStageID == SKY_LAND) return;
    setSkyFace(true);
    // goToNormalMap returns to currLandID, so it must not name the sky land itself.
    if (currLandID == SKY_LAND) currLandID = 2;
    currStageIndex = SKY_LAND;
    updateCurrStage();
    backStage();
}

void MapController::goToNormalMap() {
    // Off the sky land this does nothing, so a repeated call leaves the current land alone.
    if (currStageID != SKY_LAND) return;
    setSkyFace(false);
    currStageIndex = currLandID;
    updateCurrStage();
    backStage();
}

void MapController::toggleSky() {
    if (currStageID == SKY_LAND) {
        setSkyFace(false);
        currStageIndex = currLandID;
    } else {
        setSkyFace(true);
        // The land is remembered before the index is overwritten; the next toggle reads it to find
        // the way back.
        currLandID = currStageIndex;
        currStageIndex = SKY_LAND;
    }
    updateCurrStage();
    backStage();
}

// Collects the areas whose starting test passes at the given time, in id order, and opens some on
// the way: each listed one in the sky land, elsewhere area 1 if it is still closed. Building the
// list therefore changes player data. The pointers refer to the dictionary's own entries.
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
    // Records whose rows are being listed; selectArea compares against it to avoid rebuilding
    // them. An unknown area returns earlier and leaves the old value.
    openAreaID = areaID;
    for (auto& [id, level] : area->mapDic) {
        if (!level.starting(now)) continue;
        if (area->stageID == SKY_LAND || (level.id == 1 && level.displayState == 0)) raise(level.displayState, 1);
        out.push_back(&level);
    }
    return out;
}

// Splits the seconds left into whole days plus either hours or minutes, the smaller unit rounded
// up. 100000 s is 1 day and 13600 s, shown as 4 hours; 90 s becomes 2 minutes. A rest just under a
// day rounds up to 24 hours and is not carried into the days. Zero or less leaves the default
// Countdown.
MapController::Countdown MapController::countdownOf(std::int64_t r) {
    Countdown c;
    if (r <= 0) return c;
    constexpr std::int64_t kDay = 24 * 3600;
    c.days = r / kDay;
    const std::int64_t rest = r - c.days * kDay;
    if (rest >= 3600)
        c.hours = (rest + 3599) / 3600;
    else
        c.minutes = (rest + 59) / 60;
    return c;
}

// Records a won level and opens what follows it, moving up from level to area to land. Each stage
// of the climb depends on the one below being fully cleared. currMapID, isPassMap and passType are
// set even for a repeated win, because initialize uses them to refresh the screen after the
// battle.
void MapController::passMap(int mapID) {
    auto& pd = PlayerData::instance();
    MapVO* level = pd.getMapVOById(mapID);
    if (!level) return;
    currMapID = level->id;
    isPassMap = true;
    passType = PASS_LEVEL;
    // A level cleared before, or an instance level, unlocks nothing, so neither states nor saved
    // data change.
    if (level->displayState == 2 || level->instance) return;

    level->displayState = 2;
    // Only a closed successor is opened; one already open or cleared keeps its state.
    if (level->nextMapID != -1)
        if (MapVO* next = pd.getMapVOById(level->nextMapID); next && next->displayState == 0) next->displayState = 1;

    if (AreaVO* area = pd.getAreaVOById(level->areaID)) {
        // The area is cleared once every level is; a state already reached is kept.
        const bool allCleared = std::all_of(area->mapDic.begin(), area->mapDic.end(),
                                            [](const auto& e) { return e.second.displayState >= 2; });
        raise(area->displayState, allCleared ? 2 : 1);
        if (area->displayState == 2) {
            // Opening the next area replaces PASS_LEVEL, and opening a land further down replaces
            // that in turn, so passType ends as the widest step reached.
            if (area->nextAreaID != -1)
                if (AreaVO* next = pd.getAreaVOById(area->nextAreaID); next && next->displayState == 0) {
                    next->displayState = 1;
                    passType = PASS_AREA;
                }
            if (StageVO* land = stageOf(area->stageID)) {
                const bool landCleared = std::all_of(land->areaDic.begin(), land->areaDic.end(),
                                                     [](const auto& e) { return e.second.displayState >= 2; });
                raise(land->displayState, landCleared ? 2 : 1);
                // nextStageID again just tells that a land follows; the one opened is the land
                // with the next id.
                if (land->displayState == 2 && land->nextStageID != -1)
                    if (StageVO* nextLand = stageOf(land->id + 1); nextLand && nextLand->displayState == 0) {
                        nextLand->displayState = 1;
                        // Moves the selection to the new land, which initialize then shows when it
                        // finds PASS_LAND.
                        ++currStageIndex;
                        passType = PASS_LAND;
                    }
            }
        }
    }
    // Reached on a first clear alone, after the whole chain of states has been updated.
    PlayerController::saveDisplayType();
}

// ---------------------------------------------------------------- the screen

rt::Rect MapController::zoomRectOf(const AreaVO& area) {
    // The area's offsets are given for the picture at double size and with the opposite sign.
    // stageX -200 and stageY -100 give a rectangle at (100, 50), half the view in each direction,
    // which onUpdate shows at scale 2.
    return rt::Rect(-area.stageX / 2.0, -area.stageY / 2.0, VIEW_WIDTH / 2, VIEW_HEIGHT / 2);
}

// Builds the layers, arrows, banner and sky button for a window after dropping any earlier set.
// The layers are added in the order areas, levels, paging, so the later ones lie on top.
// Everything starts hidden or stopped where it depends on progress; showLand, updateCurrArea and
// updateMapArrowLoc bring it to life.
void MapController::buildScreen(const std::shared_ptr<Map_POP>& window) {
    dropScreen();
    m_window = window;
    auto& panel = *window->stage_PN;
    if (panel.mask_EB) panel.mask_EB->setVisible(false);  // the land picture fills the view itself
    m_areaLayer = std::make_shared<rt::Sprite>();
    m_areaLayer->setName("areaLayer");
    m_levelLayer = std::make_shared<rt::Sprite>();
    m_levelLayer->setName("levelLayer");
    m_levelLayer->setVisible(false);
    m_pagingLayer = std::make_shared<rt::Sprite>();
    m_pagingLayer->setName("pagingLayer");
    // The layers take no taps themselves; their children do.
    for (auto* layer : {m_areaLayer.get(), m_levelLayer.get(), m_pagingLayer.get()}) {
        layer->setMouseEnabled(false);
        panel.addChild(layer->self());
    }
    m_next = symbol("mapNext_DB_view");
    m_next->setName("mapNext_DB");
    m_prev = symbol("mapPrev_DB_view");
    m_prev->setName("mapPrev_DB");
    m_next->setX(VIEW_WIDTH - 60);
    m_prev->setX(4);
    for (auto* b : {m_next.get(), m_prev.get()}) {
        // Centres an arrow 84 px high in the view.
        b->setY((VIEW_HEIGHT - 84) / 2);
        b->stop();
        b->setVisible(false);
        m_pagingLayer->addChild(b->self());
    }
    m_next->addEventListener(rt::MouseEvent::CLICK, [](rt::Event&) { MapController::instance().nextStage(); });
    m_prev->addEventListener(rt::MouseEvent::CLICK, [](rt::Event&) { MapController::instance().prevStage(); });
    m_areaArrow = symbol("MapArrow");
    m_areaArrow->setName("areaArrow");
    m_levelArrow = symbol("MapArrow");
    m_levelArrow->setName("levelArrow");
    for (auto* a : {m_areaArrow.get(), m_levelArrow.get()}) {
        a->stop();
        a->setVisible(false);
        // The arrows lie above markers and rows, so they must let taps through to them.
        a->setMouseEnabled(false);
        a->setMouseChildren(false);
    }
    m_areaLayer->addChild(m_areaArrow);
    m_levelLayer->addChild(m_levelArrow);
    m_banner = symbol("Banner");
    m_banner->setMouseEnabled(false);
    m_banner->setMouseChildren(false);
    if (auto field = textChild(*m_banner, "Txt_name_EB")) {
        m_bannerName = StrokeText_CP::create(field, false);
    }
    // Hidden while the areas show; updateMapArrowLoc reveals it when the level rows are in place.
    if (auto back = window->backButton()) back->setVisible(false);

    m_skyBtn = symbol("SkyBtn_DB_view");
    m_skyBtn->setName("skyBtn");
    m_skyBtn->setX(522);
    m_skyBtn->setY(156);
    window->addChildAt(m_skyBtn, 0);  // behind everything else on the screen
    setSkyFace(currStageIndex == SKY_LAND);
    m_rect = rt::Rect(0, 0, VIEW_WIDTH, VIEW_HEIGHT);
}

// Takes the screen apart and can be called when none is built. Markers and rows go back to their
// pools first, while the layers still exist. Tweens are ended before the objects are released,
// since a running one would go on changing a detached object.
void MapController::dropScreen() {
    clearAreaItems();
    clearMapItems();
    rt::Tween::killTweensOf(m_zoomProgress.get());
    for (auto* o : {static_cast<rt::DisplayObject*>(m_areaLayer.get()), static_cast<rt::DisplayObject*>(m_levelLayer.get()),
                    static_cast<rt::DisplayObject*>(m_pagingLayer.get()), static_cast<rt::DisplayObject*>(m_skyBtn.get()),
                    static_cast<rt::DisplayObject*>(m_landPicture.get())})
        if (o) {
            rt::Tween::killTweensOf(o);
            if (o->parent()) o->parent()->removeChild(o);
        }
    m_areaLayer.reset();
    m_levelLayer.reset();
    m_pagingLayer.reset();
    m_next.reset();
    m_prev.reset();
    m_areaArrow.reset();
    m_levelArrow.reset();
    m_banner.reset();
    m_bannerName.reset();
    m_skyBtn.reset();
    m_landPicture.reset();
    m_window.reset();
    m_rect = rt::Rect(0, 0, VIEW_WIDTH, VIEW_HEIGHT);
}

// Both arrows are stopped and hidden first, so an empty Paging clears them. One that stays
// available restarts its animation from frame 1.
void MapController::showPaging(const Paging& p) {
    if (!m_next || !m_prev) return;
    m_next->stop();
    m_prev->stop();
    m_next->setVisible(false);
    m_prev->setVisible(false);
    if (p.next) {
        m_next->setVisible(true);
        m_next->gotoAndPlay(1);
    }
    if (p.prev) {
        m_prev->setVisible(true);
        m_prev->gotoAndPlay(1);
    }
}

// Frame 1 and its caption belong to the sky land, frame 3 to the normal lands. Callers switch the
// face together with currStageIndex.
void MapController::setSkyFace(bool sky) {
    if (!m_skyBtn) return;
    m_skyBtn->gotoAndStop(sky ? 1 : 3);
    if (auto caption = textChild(*m_skyBtn, "_txt"))
        caption->setText(LanguageManager::instance().getTextByID(sky ? "UI_0904_06" : "UI_0904_05"));
}

void MapController::setTitle(const std::string& text) {
    auto window = m_window.lock();
    if (!window) return;
    auto field = window->titleField();
    if (!field || !window->back_EB) return;
    field->setText(text);
    // Widened to its text and centred in the title row.
    const double w = std::max(field->textWidth() + 8, 40.0);
    field->setWidth(w);
    // 317 is the middle of the title row: a text 192 px wide gets a field of 200 px at x 217.
    field->setX(317 - w / 2);
}

// Has three cases. A new window gets a fresh screen; the same window after a win gets its markers
// and rows rebuilt from the changed states and may move on to another area or land; the same
// window otherwise just has its row names set moving again. The tutorial, the buttons and the
// one-time sky or normal requests are handled after that in each case.
void MapController::initialize(const std::shared_ptr<Map_POP>& window) {
    if (!window) return;
    auto& pd = PlayerData::instance();
    if (!screenBuilt() || m_window.lock() != window) {
        buildScreen(window);
        currLandID = returnLandOf(pd.stageDic);
        isPassMap = false;
        // With isDungon set, goToDungon below picks and draws the land, so drawing another one
        // first is skipped.
        if (!isDungon) updateCurrStage();
    } else if (isPassMap) {
        if (const MapVO* level = pd.getMapVOById(currMapID)) {
            if (const AreaVO* area = pd.getAreaVOById(level->areaID)) {
                // Markers and rows carry the states from before the win, so both lists are built
                // again.
                addAreaItems(area->stageID);
                addMapItems(area->id, area->direction);
                updateMapArrowLoc();
            }
        }
        isPassMap = false;
        // A pass within the area stays on the level list. A newly opened area returns to the
        // markers, and a new land is selected before returning.
        if (passType == PASS_AREA) {
            backStage();
        } else if (passType == PASS_LAND) {
            updateCurrStage();
            backStage();
        }
        passType = -1;
        if (pd.helpON) backStage();
    } else {
        for (const auto& row : m_mapItems)
            if (row->Txt_level_name_EB) DisplayObjectUtil::moveText(row->Txt_level_name_EB);
    }

    if (pd.helpON) {
        HelpController::instance().startHelp();
        AbcDispatcher::dispatchEvent(ComController_org::instance().Help_EnterSceneMap_COM);
    }
    ButtonUtil::createButton(window->backButton(), [] { MapController::instance().backStage(); });
    ButtonUtil::createButton(m_skyBtn, [] { MapController::instance().showSkyStage(); });
    updateActivityMapTime();
    // Each flag is a request for one visit and is cleared once served. If both are set, the sky
    // land goes first and isNormal waits for the next call.
    if (isDungon) {
        goToDungon();
        isDungon = false;
    } else if (isNormal) {
        goToNormalMap();
        isNormal = false;
    }
}

void MapController::nextStage() {
    pageNext();
}

void MapController::prevStage() { pagePrev(); }

void MapController::showSkyStage() { toggleSky(); }

// Sets the title at once and swaps the picture when the old one has faded out over half a second.
// The first land has nothing to fade and is drawn immediately.
void MapController::initStage(const StageVO& land) {
    currStageID = land.id;
    setTitle(land.name);
    auto window = m_window.lock();
    if (!window) return;
    const int id = land.id;
    // Captures the id and looks the land up again, because the drawing may run after the fade,
    // when the screen could already have been dropped.
    auto draw = [id] {
        auto& self = MapController::instance();
        const StageVO* s = stageOf(id);
        if (s && self.screenBuilt()) self.showLand(*s);
    };
    if (m_landPicture) {
        rt::TweenVars out;
        out.set("alpha", 0);
        out.onComplete = draw;
        rt::Tween::to(window->stage_PN, 0.5, std::move(out));
    } else {
        draw();
    }
}

// Replaces the land picture, returns the view to full size and fills in the markers. A zoom still
// running is ended first, or its next update would overwrite the rectangle set here.
void MapController::showLand(const StageVO& land) {
    auto window = m_window.lock();
    if (!window) return;
    if (m_landPicture && m_landPicture->parent()) m_landPicture->parent()->removeChild(m_landPicture.get());
    rt::Tween::killTweensOf(m_zoomProgress.get());
    m_rect = rt::Rect(0, 0, VIEW_WIDTH, VIEW_HEIGHT);
    m_landPicture = SearchUtil::searchFigure(land.resname);
    m_landPicture->setName("landPicture");
    m_landPicture->setSmoothing(true);
    // Index 0 puts the picture below the area, level and paging layers.
    window->stage_PN->addChildAt(m_landPicture, 0);
    // Gives the new picture its scale and clip now, since no zoom is running to do it.
    onUpdate();
    addAreaItems(land.id);
    m_areaLayer->setMouseChildren(true);
    rt::TweenVars in;
    in.set("alpha", 1);
    in.delay = 0.1;
    rt::Tween::to(window->stage_PN, 0.4, std::move(in));
}

// Animates the visible rectangle over one second, from wherever it stands, so an interrupted zoom
// continues without a jump. The tween drives one number from 0 to 1 and each side is interpolated
// with it: from the full view to half of it, the width at 0.5 is three quarters of the view. The
// end of the tween lifts the cover that selectArea or backStage put up.
void MapController::zoomTo(const rt::Rect& target) {
    rt::Tween::killTweensOf(m_zoomProgress.get());
    m_zoomFrom = m_rect;
    m_zoomTo = target;
    *m_zoomProgress = 0;
    rt::TweenVars v;
    v.set("value", 1);
    v.onUpdate = [] {
        auto& self = MapController::instance();
        const double t = *self.m_zoomProgress;
        const rt::Rect& a = self.m_zoomFrom;
        const rt::Rect& b = self.m_zoomTo;
        self.m_rect = rt::Rect(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.width + (b.width - a.width) * t,
                               a.height + (b.height - a.height) * t);
        self.onUpdate();
    };
    v.onComplete = [] { MapController::instance().resetCover(); };
    rt::Tween::to(rt::TweenTarget::ofValue(m_zoomProgress), 1.0, std::move(v));
}

void MapController::onUpdate() {
    // The scale divides by the rectangle's size, so an empty rectangle is skipped.
    if (!m_landPicture || m_rect.width <= 0 || m_rect.height <= 0) return;
    // The picture is enlarged until the rectangle fills the view: half the view's width gives
    // scale 2.
    const double sx = VIEW_WIDTH / m_rect.width;
    const double sy = VIEW_HEIGHT / m_rect.height;
    if (m_rect.x < 0) m_rect.x = 0;
    if (m_rect.y < 0) m_rect.y = 0;
    if (m_rect.x + m_rect.width * sx > VIEW_WIDTH * sx) m_rect.x = (VIEW_WIDTH - m_rect.width) * sx;
    if (m_rect.y + m_rect.height * sy > VIEW_HEIGHT * sy) m_rect.y = (VIEW_HEIGHT - m_rect.height) * sy;
    m_landPicture->setScaleX(sx);
    m_landPicture->setScaleY(sy);
    m_landPicture->setScrollRect(m_rect);
}

void MapController::resetCover() { cover(false); }

// m_areaTaps runs parallel to m_areaItems, one listener id per marker. The listener is removed
// before the marker goes back to the pool; otherwise a reused marker would answer one tap with the
// old handler as well as the new.
void MapController::clearAreaItems() {
    for (std::size_t i = 0; i < m_areaItems.size(); ++i) {
        const auto& marker = m_areaItems[i];
        marker->destroy();
        if (i < m_areaTaps.size()) marker->removeEventListener(m_areaTaps[i]);
        ObjectPools::storeAreaItem(marker);
    }
    m_areaItems.clear();
    m_areaTaps.clear();
}

// Each entry of m_rowTaps pairs the row's listener with that of its story button. Besides those,
// the slide tween has to end here, or it would keep moving a row already returned to the pool.
void MapController::clearMapItems() {
    for (std::size_t i = 0; i < m_mapItems.size(); ++i) {
        const auto& row = m_mapItems[i];
        rt::Tween::killTweensOf(row.get());
        row->destroy();
        if (i < m_rowTaps.size()) {
            row->removeEventListener(m_rowTaps[i].first);
            if (row->Txt_story_DB) row->Txt_story_DB->removeEventListener(m_rowTaps[i].second);
        }
        ObjectPools::storeMapItem(row);
    }
    m_mapItems.clear();
    m_rowTaps.clear();
}

void MapController::addAreaItems(int stageID) {
    clearAreaItems();
    if (!m_areaLayer) return;
    for (AreaVO* area : listAreas(stageID, serverNow())) {
        auto marker = ObjectPools::fetchAreaItem();
        marker->setData(*area);
        m_areaLayer->addChild(marker);
        // The handler is stored in the marker itself, so a shared pointer in it would keep the
        // marker alive for good.
        std::weak_ptr<AreaItem> weak = marker;
        m_areaTaps.push_back(marker->addEventListener(rt::MouseEvent::CLICK, [weak](rt::Event&) {
            if (auto m = weak.lock()) MapController::instance().selectArea(*m);
        }));
        marker->setState(area->displayState);
        m_areaItems.push_back(std::move(marker));
    }
    // listAreas walks the land's areas in id order, so the markers are sorted already.
    updateCurrArea();
}

// Numbers the markers and puts the arrow over the last one that is open but not cleared. In the
// sky land the arrow stays hidden, as listAreas opens every area it lists there. The level arrow
// is put away too, since the markers are what is being shown.
void MapController::updateCurrArea() {
    if (!m_areaLayer) return;
    m_levelArrow->setVisible(false);
    m_levelArrow->stop();
    arrowAreaIndex = -1;
    for (std::size_t i = 0; i < m_areaItems.size(); ++i) {
        m_areaItems[i]->index = static_cast<int>(i);
        if (m_areaItems[i]->state() == 1) arrowAreaIndex = static_cast<int>(i);
    }
    if (arrowAreaIndex >= 0 && currStageID != SKY_LAND) {
        const auto& marker = m_areaItems[static_cast<std::size_t>(arrowAreaIndex)];
        m_areaLayer->addChild(m_areaArrow);  // on top of the markers
        const rt::Rect b = marker->getBounds(m_areaLayer.get());
        m_areaArrow->setRotation(0);
        // Centred over the marker's nominal size; the line below sets it above the drawn top or
        // the marker's y, whichever is higher.
        m_areaArrow->setX(marker->x() + AreaItem::SIZE / 2 - m_areaArrow->width() / 2);
        m_areaArrow->setY(std::min(b.y, marker->y()) - m_areaArrow->height());
        m_areaArrow->setVisible(!PlayerData::instance().helpON);
        m_areaArrow->play();
    } else {
        m_areaArrow->setVisible(false);
        m_areaArrow->stop();
    }
}

void MapController::placeBanner(const AreaVO& area) {
    if (!m_banner) return;
    m_banner->setX(area.bannerX);
    m_banner->setY(area.bannerY);
    if (m_bannerName) {
        m_bannerName->setText(area.name);
        m_bannerName->drawStroke(false, 0x3E0E5C);  // the field centres the name on the ribbon
    }
    // Index 0 keeps the ribbon behind the rows.
    m_levelLayer->addChildAt(m_banner, 0);
}

// Changes from the area markers to the levels of the tapped area; closed areas do nothing. The
// zoom takes the first second while the markers fade in half of it, and the level layer fades in
// during the next second. Input is held off by the cover until the zoom ends and by the window's
// mouseChildren until updateMapArrowLoc runs.
void MapController::selectArea(AreaItem& marker) {
    AreaVO* area = marker.data();
    if (!area || marker.state() == 0) return;
    auto window = m_window.lock();
    if (!window || !screenBuilt()) return;

    cover(true);
    window->setMouseChildren(false);
    setTitle(area->name);
    currAreaID = area->id;
    // Alpha goes to 0 before the layer becomes visible, so the rows do not flash up ahead of their
    // fade.
    m_levelLayer->setAlpha(0);
    m_levelLayer->setVisible(true);
    m_levelLayer->setMouseChildren(false);

    zoomTo(zoomRectOf(*area));
    fade(m_areaLayer, 0.5, 0, 0, [] {
        auto& self = MapController::instance();
        if (!self.screenBuilt()) return;
        // Taps pass from the markers to the rows when the markers have faded out, not before.
        self.m_areaLayer->setMouseChildren(false);
        self.m_levelLayer->setMouseChildren(true);
    });
    fade(m_skyBtn, 0.5, 0);
    {
        rt::TweenVars in;
        in.set("alpha", 1);
        in.delay = 1;
        rt::Tween::to(m_levelLayer, 1.0, std::move(in));
    }
    showPaging({});
    m_levelArrow->play();
    m_areaArrow->stop();

    // Reopening the same area keeps its rows and banner; they just slide in again.
    if (openAreaID != area->id) {
        addMapItems(area->id, area->direction);
        placeBanner(*area);
    }
    slideRowsIn();

    if (Common_POP::exists())
        Common_POP::instance().setInfoByType(CommonInfo_CP::HINT,
                                             {LanguageManager::instance().getTextByID("UI_0917_06")});
    updateActivityMapTime();

    auto& pd = PlayerData::instance();
    if (pd.helpON) {
        const auto& com = ComController_org::instance();
        // The tutorial waits for an event at these steps alone; opening an area at another step
        // sends none.
        switch (pd.stepNO()) {
            case 2: AbcDispatcher::dispatchEvent(com.Help_EnterSmallMap_COM); break;
            case 4: AbcDispatcher::dispatchEvent(com.Help_EnterSmallMap2_COM); break;
            case 6: AbcDispatcher::dispatchEvent(com.Help_EnterSmallMap3_COM); break;
            case 7: AbcDispatcher::dispatchEvent(com.Help_EnterSmallMap5_COM); break;
            default: break;
        }
    }
}

void MapController::addMapItems(int areaID, bool dir) {
    clearMapItems();
    if (!m_levelLayer) return;
    // Read once, so that all rows of the list are judged at the same moment.
    const std::int64_t now = serverNow();
    int i = 0;
    for (MapVO* level : listLevels(areaID, now)) {
        auto row = ObjectPools::fetchMapItem();
        row->dir = dir;
        row->setData(*level, now);
        m_levelLayer->addChild(row);
        std::weak_ptr<MapItem_CP> weak = row;
        const rt::ListenerId onRow = row->addEventListener(rt::MouseEvent::CLICK, [weak](rt::Event&) {
            if (auto r = weak.lock()) MapController::instance().tapRow(*r, false);
        });
        // Stays 0 for a row without a story button, which keeps m_rowTaps in step with m_mapItems.
        rt::ListenerId onStory = 0;
        if (row->Txt_story_DB)
            onStory = row->Txt_story_DB->addEventListener(rt::MouseEvent::CLICK, [weak](rt::Event& e) {
                // The row's own handler must not run for the same tap.
                e.stopPropagation();
                if (auto r = weak.lock()) MapController::instance().tapRow(*r, true);
            });
        row->setState(level->displayState);
        // dir applies to the whole area: its rows stand on the right when true, on the left when
        // false.
        row->setX(dir ? ROW_X_RIGHT : ROW_X_LEFT);
        row->setY(ROW_STEP * i);
        row->index = i++;
        m_mapItems.push_back(std::move(row));
        m_rowTaps.emplace_back(onRow, onStory);
    }
    m_levelLayer->addChild(m_levelArrow);  // the arrow above the rows
}

// Starts each row SLIDE px outside its place, on its own side, and brings it in with a delay and
// duration taken from its index. The last row's tween alone carries the completion, so
// updateMapArrowLoc runs once per slide.
void MapController::slideRowsIn() {
    if (m_mapItems.empty()) {
        // No row will arrive to place the arrow: the screen takes input again at once.
        updateMapArrowLoc();
        return;
    }
    const int last = static_cast<int>(m_mapItems.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const auto& row = m_mapItems[static_cast<std::size_t>(i)];
        const double x = row->dir ? ROW_X_RIGHT : ROW_X_LEFT;
        row->setX(x + (row->dir ? SLIDE : -SLIDE));
        rt::TweenVars v;
        v.set("x", x);
        v.delay = slideDelayOf(i);
        if (i == last) v.onComplete = [] { MapController::instance().updateMapArrowLoc(); };
        rt::Tween::to(row, slideTimeOf(i), std::move(v));
    }
}

// Finishes the opening of a level list: shows the back button, points the arrow at the last open,
// uncleared level and gives the window its input back. slideRowsIn calls it when the rows have
// arrived, initialize after rebuilding them.
void MapController::updateMapArrowLoc() {
    auto window = m_window.lock();
    if (!window || !screenBuilt()) return;
    if (auto back = window->backButton()) back->setVisible(true);
    m_levelArrow->setVisible(false);
    m_levelArrow->stop();
    arrowMapIndex = -1;
    for (std::size_t i = 0; i < m_mapItems.size(); ++i) {
        const MapVO* level = m_mapItems[i]->data();
        if (level && level->displayState == 1) arrowMapIndex = static_cast<int>(i);
    }
    if (arrowMapIndex >= 0 && currStageID != SKY_LAND) {
        const auto& row = m_mapItems[static_cast<std::size_t>(arrowMapIndex)];
        const double rowX = row->dir ? ROW_X_RIGHT : ROW_X_LEFT;
        const double rowW = row->width();
        // The arrow stands beside the row on the side of the middle of the view, pointing at it.
        m_levelArrow->setRotation(row->dir ? 270 : 90);
        // The arrow is measured at the origin after being turned, so the bounds give the distance
        // from its anchor to its drawn edge. With a left bound of -50, a target edge of 300 needs
        // x 350.
        m_levelArrow->setX(0);
        m_levelArrow->setY(0);
        const rt::Rect b = m_levelArrow->getBounds(m_levelLayer.get());
        // 14 px off the row: the arrow's bob (10 px) never reaches it.
        const double targetLeft = row->dir ? rowX - b.width - 14 : rowX + rowW + 14;
        const double x = targetLeft - b.x;
        const double y = row->y() + (row->height() - b.height) / 2 - b.y;
        m_levelArrow->setY(y);
        // Starts 400 px towards the middle of the view and flies up to the row; its own animation
        // begins on arrival.
        m_levelArrow->setX(x + (row->dir ? -400 : 400));
        m_levelArrow->setVisible(true);
        rt::TweenVars v;
        v.set("x", x);
        v.onComplete = [] {
            auto& self = MapController::instance();
            if (self.m_levelArrow) self.m_levelArrow->play();
        };
        rt::Tween::to(m_levelArrow, 0.15, std::move(v));
    }
    // Undoes the block set by selectArea. It stands outside the arrow's condition because a list
    // with no open level must take input as well.
    window->setMouseChildren(true);
}

// Returns from the level rows to the area markers. The rows fade out at once while the picture
// zooms back over a second; the markers wait for that second and then fade in. Without a screen it
// merely clears the flag that stands for the level list.
void MapController::backStage() {
    if (!screenBuilt()) {
        m_listShowing = false;
        return;
    }
    auto window = m_window.lock();
    cover(true);
    if (const StageVO* land = stageOf(currStageID)) setTitle(land->name);
    if (auto back = window->backButton()) back->setVisible(false);
    m_levelArrow->stop();
    if (m_areaArrow->visible()) m_areaArrow->play();
    // Both branches release the cover added above: zoomTo at its end, resetCover immediately.
    if (!full(m_rect)) zoomTo(rt::Rect(0, 0, VIEW_WIDTH, VIEW_HEIGHT));
    else resetCover();  // nothing to zoom: the screen keeps taking input
    fade(m_areaLayer, 0.4, 1, 1, [] {
        auto& self = MapController::instance();
        if (!self.screenBuilt()) return;
        // Input and visibility change over after the markers are back, about 1.4 s from the start;
        // until then the level layer is still visible at alpha 0.
        self.m_areaLayer->setMouseChildren(true);
        self.m_levelLayer->setMouseChildren(false);
        self.m_levelLayer->setVisible(false);
    });
    fade(m_skyBtn, 0.4, 1);
    {
        rt::TweenVars out;
        out.set("alpha", 0);
        rt::Tween::to(m_levelLayer, 0.4, std::move(out));
    }
    updateCurrArea();
    showPaging(checkStageState());
    if (Common_POP::exists()) Common_POP::instance().showHelper();
}

void MapController::tapRow(MapItem_CP& row, bool fromStoryButton) {
    if (row.closed()) return;
    (void)enterBattle(row.mapID(), fromStoryButton);
}

// Refreshes the time shown on instance levels, all against one reading of the clock; ordinary rows
// are left alone.
void MapController::updateActivityMapTime() {
    const std::int64_t now = serverNow();
    for (const auto& row : m_mapItems)
        if (const MapVO* level = row->data(); level && level->instance) row->updateActivityTime(now);
}

// ---------------------------------------------------------------- battle request

MapController::EnterResult MapController::enterBattle(int mapID, bool fromStoryButton) {
    // Runs the checks in front of a battle and leads on to the mercenary screen; no request is
    // sent here. A full bag is reported before low stamina, so with both problems the player sees
    // the bag message first.
    if (!levelListShowing()) return EnterResult::Ignored;
    auto& pd = PlayerData::instance();
    MapVO* level = pd.getMapVOById(mapID);
    if (!level) return EnterResult::Ignored;
    SoundManager::instance().playSFX(SoundType::se_button);
    auto& battle = BattleController::instance();
    battle.enableStory = fromStoryButton;
    const Message& msg = Message::instance();
    if (pd.bagTotal() >= pd.bagSizeMax) {
        Confirm_CP::instance().show(msg.BAG_LESS_CONFIRM, [] { ShopMainController::instance().onClickBuyBag(); });
        return EnterResult::BagFull;
    }
    if (pd.stamina() < level->staminaCost) {
        auto& lang = LanguageManager::instance();
        Confirm_CP::instance().show(
            msg.STAMINA_LESS_CONFIRM, [] { ShopMainController::instance().clickToBuyEnergy(Constants::ENERGY); }, {},
            std::nullopt, lang.getTextByID("UI_DATA_32"));
        // The low stamina dialog gets a second button, which leads to the PvP screen.
        Confirm_CP::instance().showButton(lang.getTextByID("GUIDE_07"), [] { PopUpManager::pvpMain(); });
        return EnterResult::LowEnergy;
    }
    // Set after both checks have passed. requestBattleData sends this id, and confirmHandler uses
    // it to complete the battle.
    currMapID = level->id;
    PopUpManager::mapToMercenary();
    // A level not yet cleared turns the story on, whichever part of the row was tapped.
    if (level->displayState < 2) battle.enableStory = true;
    if (pd.helpON) AbcDispatcher::dispatchEvent(ComController_org::instance().Help_EnterMer_COM);
    return EnterResult::Mercenary;
}

// Sends two requests in sequence: battleStart goes out from the reply to recoverStamina, so the
// player's stamina is updated first. Each has its own 60 s limit. A stamina reply of another shape
// changes nothing and the battle is requested all the same.
void MapController::sendBattleStart(WireValue::Array args) {
    auto& sim = ServerInterfaceManager::instance();
    sim.callDataServer(ServerInterfaceManager::Request(
        "recoverStamina", {},
        {[args = std::move(args)](const WireValue& r) {
            auto& pd = PlayerData::instance();
            if (r.isArray() && r.size() >= 2) {
                pd.setStamina(static_cast<int>(r[0].asInt()));
                pd.staminaRecover = r[1].asNumber(pd.staminaRecover);
            }
            ServerInterfaceManager::instance().callDataServer(ServerInterfaceManager::Request(
                "battleStart", args, {[](const WireValue& reply) { MapController::instance().confirmHandler(reply); }},
                kBattleTimeOutMs));
        }},
        kBattleTimeOutMs));
}

// The -1 values fill the places of a missing mercenary or pet, which keeps the argument list at
// six entries in a fixed order.
void MapController::requestBattleData() {
    auto& pd = PlayerData::instance();
    const auto& merc = pd.mercenary;
    const std::string mercUid = merc ? merc->UID : std::string("-1");
    const int petAtk = merc && merc->pet ? merc->pet->atkCurrent : -1;
    const std::string petUid = merc && merc->pet ? merc->pet->UID() : std::string("-1");
    sendBattleStart({currStageID, currAreaID, currMapID, mercUid, petAtk, petUid});
}

// The tutorial asks for land 1, area 1, level 1 without a mercenary, whatever is selected. The
// chain matches sendBattleStart, except that no time limit is passed.
void MapController::requestBattleDataHelp() {
    auto args = WireValue::Array{1, 1, 1, std::string("-1"), -1, std::string("-1")};
    auto& sim = ServerInterfaceManager::instance();
    sim.callDataServer(ServerInterfaceManager::Request(
        "recoverStamina", {}, {[args = std::move(args)](const WireValue& r) {
            auto& pd = PlayerData::instance();
            if (r.isArray() && r.size() >= 2) {
                pd.setStamina(static_cast<int>(r[0].asInt()));
                pd.staminaRecover = r[1].asNumber(pd.staminaRecover);
            }
            ServerInterfaceManager::instance().callDataServer(ServerInterfaceManager::Request(
                "battleStart", args, {[](const WireValue& reply) { MapController::instance().confirmHandler(reply); }}));
        }}));
}

std::shared_ptr<BattleVO> MapController::readBattleStart(const WireValue& reply) {
    // Builds the battle from a flat list: the bout count n, then an id and a monster list per
    // bout, then the closing values. For n = 3 the monster lists are at 2, 4 and 6, the key at 7,
    // the experience at 8, and 13 elements are required. Null is returned for a reply that does
    // not fit.
    if (!reply.isArray() || reply.size() < 1 || !reply[0].isNumber()) return nullptr;
    const std::int64_t n = reply[0].asInt(-1);
    // A battle needs a bout, and every element up to the last energy recovery.
    if (n < 1 || n > 10000 || reply.size() < static_cast<std::size_t>(2 * n + 7)) return nullptr;
    auto battle = std::make_shared<BattleVO>();
    battle->boutNum = static_cast<int>(n);
    for (std::int64_t i = 0; i < n; ++i) {
        auto bout = std::make_shared<BoutVO>();
        bout->id = static_cast<int>(reply[1 + 2 * i].asInt());
        const WireValue& rows = reply[2 + 2 * i];
        if (!rows.isArray()) return nullptr;
        for (const WireValue& row : rows.items()) {
            // One malformed monster rejects the whole reply, so a battle with gaps is not handed
            // on.
            if (!row.isArray() || row.size() < 12) return nullptr;
            auto m = std::make_shared<MonsterVO>();
            m->setId(row[0].toText());
            m->name = row[1].toText();
            m->element = static_cast<int>(row[2].asInt());
            m->hp = static_cast<int>(row[3].asInt());
            m->atk = static_cast<int>(row[4].asInt());
            m->def = static_cast<int>(row[5].asInt());
            m->cd = static_cast<int>(row[6].asInt());
            m->eggsytle = row[7].toText();
            m->resName = row[8].toText();
            m->coin = static_cast<int>(row[9].asInt());
            m->dropGoods(static_cast<int>(row[10].asInt()), static_cast<int>(row[11].asInt()));
            bout->monsters.push_back(std::move(m));
        }
        battle->bouts.push_back(std::move(bout));
    }
    battle->key = reply[2 * n + 1].toText();
    battle->experience = static_cast<int>(reply[2 * n + 2].asInt());
    return battle;
}

// Parses the reply before touching any state, so a bad one leaves stamina and display data as they
// were. A good one updates the player, takes the level's details into the battle and opens the
// battle screen.
void MapController::confirmHandler(const WireValue& reply) {
    auto battle = readBattleStart(reply);
    if (!battle) {
        // The player stays where the request started; the battle never opens on bad data.
        m_lastBattle.reset();
        AbcDispatcher::dispatchEvent(ComController_org::instance().Err_Server_COM,
                                     std::make_shared<Err_Server_VO>(0, kBadBattleReply));
        return;
    }
    const std::size_t n = static_cast<std::size_t>(battle->boutNum);
    auto& pd = PlayerData::instance();
    // The closing values follow the 2n bout elements: for n = 3 this list is at 9, the stamina at
    // 11 and its recovery value at 12.
    const WireValue& seen = reply[2 * n + 3];
    if (seen.isArray())
        for (const WireValue& id : seen.items()) PlayerController::setDisplayTypeByID(static_cast<int>(id.asInt()), 1);
    pd.setStamina(static_cast<int>(reply[2 * n + 5].asInt()));
    pd.staminaRecover = reply[2 * n + 6].asNumber(pd.staminaRecover);

    // A level that cannot be found does not stop the battle; it then goes without the level's
    // name, background and story.
    if (const MapVO* level = pd.getMapVOById(currMapID)) {
        battle->isVerify = level->isVerify;
        battle->sortBouts();
        battle->bgImage = level->background;
        battle->levelName = level->name;
        battle->staminaCost = level->staminaCost;
        battle->levelID = level->id;
        battle->colorType = level->colorType;
        battle->storyID = level->storyID;
    } else {
        battle->sortBouts();
    }
    if (const AreaVO* area = pd.getAreaVOById(currAreaID)) battle->areaName = area->name;
    battle->currBout = 0;

    // Handed over before the change of screen at the end, so the data is in place when the battle
    // opens.
    BattleController::instance().battleData = battle;
    m_lastBattle = battle;
    // The server time is multiplied by 1000 to pass milliseconds: 5000 s becomes 5000000.
    if (pd.mercenary && pd.mercenary->isFriend)
        FriendData::instance().setfriendBattleTime(
            pd.mercenary->UID, static_cast<double>(ServerTime::instance().currentServerTime()) * 1000.0);
    PopUpManager::mapToBattle();
}

}  // namespace velmora
