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

namespace velmora {
namespace {

constexpr std::int64_t kBattleTimeOutMs = 60000;
// Shown when "battleStart" answers with a reply the battle cannot be built from.
constexpr const char* kBadBattleReply =
    "The server sent a battle that cannot be played. Please try again.&&"
    "サーバーから受け取ったバトルを開始できません。もう一度お試しください。";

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
    m_lastBattle.reset();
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

// ---------------------------------------------------------------- battle request

MapController::EnterResult MapController::enterBattle(int mapID, bool fromStoryButton) {
    if (!m_listShowing) return EnterResult::Ignored;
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
        Confirm_CP::instance().showButton(lang.getTextByID("GUIDE_07"), [] { PopUpManager::pvpMain(); });
        return EnterResult::LowEnergy;
    }
    currMapID = level->id;
    PopUpManager::mapToMercenary();
    if (level->displayState < 2) battle.enableStory = true;
    if (pd.helpON) AbcDispatcher::dispatchEvent(ComController_org::instance().Help_EnterMer_COM);
    return EnterResult::Mercenary;
}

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

void MapController::requestBattleData() {
    auto& pd = PlayerData::instance();
    const auto& merc = pd.mercenary;
    const std::string mercUid = merc ? merc->UID : std::string("-1");
    const int petAtk = merc && merc->pet ? merc->pet->atkCurrent : -1;
    const std::string petUid = merc && merc->pet ? merc->pet->UID() : std::string("-1");
    sendBattleStart({currStageID, currAreaID, currMapID, mercUid, petAtk, petUid});
}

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
    const WireValue& seen = reply[2 * n + 3];
    if (seen.isArray())
        for (const WireValue& id : seen.items()) PlayerController::setDisplayTypeByID(static_cast<int>(id.asInt()), 1);
    pd.setStamina(static_cast<int>(reply[2 * n + 5].asInt()));
    pd.staminaRecover = reply[2 * n + 6].asNumber(pd.staminaRecover);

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

    BattleController::instance().battleData = battle;
    m_lastBattle = battle;
    if (pd.mercenary && pd.mercenary->isFriend)
        FriendData::instance().setfriendBattleTime(
            pd.mercenary->UID, static_cast<double>(ServerTime::instance().currentServerTime()) * 1000.0);
    PopUpManager::mapToBattle();
}

}  // namespace velmora
