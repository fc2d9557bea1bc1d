/*
 * Turns server replies into the shared player state and drives a session from login through play
 * to exit. Login first makes sure the game dictionaries are in memory, from the device cache or by
 * download, because the saved display states and the pet rows that follow are written on top of
 * them. Player replies then fill PlayerData, the server clock and the friend and PVP data, after
 * which a minute timer adds energy by server time. Replies are read by slot number, so the order
 * of cells in a row is a contract with the server. Stage events pause, resume and save the
 * session, and the back key is routed by the current popup. Much of the state is static or held in
 * singletons, so the order of calls matters throughout.
 */
#include "game/controller/PlayerController.hpp"

#include "game/battle/RestoreBattle.hpp"

#include <algorithm>
#include <ctime>

#include "game/controller/MapController.hpp"
#include "game/controller/pet/PetManagementController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/controller/pet/TeamMainController.hpp"
#include "game/data/CalendarData.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/ObjToJsonUtil.hpp"
#include "game/data/PVPData.hpp"
#include "game/data/RowReader.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/base/Log.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/time/Clock.hpp"
#include "game/controller/BattleController.hpp"
#include "game/controller/BattleResultController.hpp"
#include "game/controller/SummonController.hpp"
#include "game/controller/others/OthersMainController.hpp"
#include "game/controller/others/RenameController.hpp"
#include "game/controller/pet/BagMainController.hpp"
#include "game/controller/pet/CollectionMainController.hpp"
#include "game/controller/pet/CompoundEvolutionMainController.hpp"
#include "game/controller/pet/CompoundSecondController.hpp"
#include "game/controller/pet/CompoundThirdController.hpp"
#include "game/controller/pet/EvolutionSecondController.hpp"
#include "game/controller/pet/PetListController.hpp"
#include "game/controller/pet/SellMainController.hpp"
#include "game/controller/pet/TeamSecondController.hpp"
#include "game/controller/pvp/PVPMainController.hpp"
#include "game/controller/shop/ShopGoldController.hpp"
#include "game/controller/shop/ShopMainController.hpp"
#include "game/controller/social/FriendAddController.hpp"
#include "game/controller/social/FriendConfirmController.hpp"
#include "game/controller/social/FriendListController.hpp"
#include "game/controller/social/SocialMainController.hpp"
#include "org/data/enum/Message.hpp"
#include "org/module/ui/common/component/BuyConfirm_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/gameStart/pop/PictureNews_POP.hpp"
#include "org/module/ui/gameStart/pop/Welcome_POP.hpp"
#include "org/module/ui/petBag/component/Sort_CP.hpp"
#include "org/module/ui/petDetail/component/ShowPet_CP.hpp"
#include "org/module/ui/petDetail/pop/PetGuide_POP.hpp"
#include "org/module/ui/socialMain/component/ShowFriend_CP.hpp"
#include "rt/events/MouseEvent.hpp"
#include "game/controller/help/HelpController.hpp"
#include "game/controller/login/GameStartController.hpp"
#include "game/controller/mercenary/MercenaryMainController.hpp"
#include "game/data/FreshThingData.hpp"
#include "game/data/NewsData.hpp"
#include "game/data/PictureNewsData.hpp"
#include "game/util/ServerTime.hpp"
#include "native/OstrelGamesKitDeviceInfo.hpp"
#include "native/OstrelGamesKitHttpService.hpp"
#include "org/manager/DataUpdateManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/NotificationManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"
#include "org/module/ui/gameStart/component/Quit_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "rt/app/Application.hpp"
#include "org/utils/PopUpUtil.hpp"
#include "rt/device/SilentSwitch.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/time/Timer.hpp"
#include "rt/time/TimerEvent.hpp"

namespace velmora {
namespace {

constexpr const char* kTag = "player";

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test must come first: the subtraction is unsigned and would wrap round for a tail
    // longer than the text.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "9:30" -> the seconds of 09:30:00 on the device's current local date; "" -> 0.
double hourMinuteToday(const std::string& text) {
    // An empty cell leaves early with 0, since std::stoi would throw on it.
    if (text.empty()) return 0;
    int hour = 0, minute = 0;
    auto colon = text.find(':');
    try {
        hour = std::stoi(text.substr(0, colon));
        // The minutes stay 0 when there is no colon or nothing follows it, so "9" and "9:" both
        // give 09:00:00.
        if (colon != std::string::npos && colon + 1 < text.size()) minute = std::stoi(text.substr(colon + 1));
    } catch (const std::exception&) {
        // Text that does not start with a number gives the same 0 as an empty cell, so one bad
        // cell does not stop the whole dictionary from loading.
        return 0;
    }
    std::time_t now = static_cast<std::time_t>(rt::Clock::instance().wallSeconds());
    std::tm tm{};
    localtime_r(&now, &tm);
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = 0;
    // A negative tm_isdst lets mktime work out whether daylight saving applies on that date; a
    // fixed 0 or 1 could move the result by an hour.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm));
}

// Keeps -1 as the mark for "no value" in a time column. The second argument is already worked out
// when the test runs, so an hours cell of -1 has become -3600 by then and is thrown away here in
// favour of -1.
double minusOneOr(const WireValue& v, double value) { return RowReader::isMinusOne(v) ? -1.0 : value; }

// Builds one map from an 18-cell row. Slots 8 and 9 are taken as plain numbers, 10 and 11 are
// hours turned into seconds (2 becomes 7200), and 15 and 16 are clock texts turned into a second
// of today. In these six a -1 cell stays -1. The area id is not in the row and comes from the
// caller.
MapVO mapFromRow(const WireValue& r, int areaID) {
    MapVO m;
    m.id = RowReader::int32(r[0]);
    m.name = r[1].toText();
    m.background = r[2].toText();
    m.music = r[3].toText();
    m.staminaCost = RowReader::int32(r[4]);
    m.instance = RowReader::intFlag(r[5]);
    m.levelicon = r[6].toText();
    m.isVerify = RowReader::intFlag(r[7]);
    m.startTime = minusOneOr(r[8], RowReader::number(r[8]));
    m.endTime = minusOneOr(r[9], RowReader::number(r[9]));
    m.intervalTime = minusOneOr(r[10], static_cast<double>(RowReader::integer(r[10]) * 3600));
    m.continueTime = minusOneOr(r[11], static_cast<double>(RowReader::integer(r[11]) * 3600));
    m.boutNum = RowReader::int32(r[12]);
    m.nextMapID = RowReader::int32(r[13]);
    m.colorType = r[14].toText();
    m.dropStartTime = minusOneOr(r[15], hourMinuteToday(r[15].toText()));
    m.dropEndTime = minusOneOr(r[16], hourMinuteToday(r[16].toText()));
    m.droprate = RowReader::int32(r[17]);
    m.storyID = r[18].toText();
    m.areaID = areaID;
    return m;
}

// Cells 0 to 13 describe the area itself and each cell from 14 on is a whole map row, so a row of
// 16 cells carries two maps. A new area column would have to move the start of the map cells as
// well.
AreaVO areaFromRow(const WireValue& r, int stageID) {
    AreaVO a;
    a.id = RowReader::int32(r[0]);
    a.name = r[1].toText();
    a.resname = r[2].toText();
    a.levelicon = r[3].toText();
    a.x = RowReader::int32(r[4]);
    a.y = RowReader::int32(r[5]);
    a.stageX = RowReader::int32(r[6]);
    a.stageY = RowReader::int32(r[7]);
    a.direction = RowReader::intFlag(r[8]);
    a.arrowX = RowReader::int32(r[9]);
    a.arrowY = RowReader::int32(r[10]);
    a.bannerX = RowReader::int32(r[11]);
    a.bannerY = RowReader::int32(r[12]);
    a.nextAreaID = RowReader::int32(r[13]);
    a.stageID = stageID;
    for (std::size_t i = 14; i < r.size(); ++i) {
        MapVO m = mapFromRow(r[i], a.id);
        // Maps are keyed by id within their area; a repeated id replaces the earlier map.
        a.mapDic.insert_or_assign(m.id, std::move(m));
    }
    return a;
}

// Unpacks the nested stage table: four cells for the stage, then one area row per cell, each of
// which holds its own map rows. Parents hand their id down, as the child rows do not repeat it.
void getStageInfoFromServer(const WireValue& rows) {
    auto& pd = PlayerData::instance();
    for (const auto& r : rows.items()) {
        StageVO s;
        s.id = RowReader::int32(r[0]);
        s.name = r[1].toText();
        s.resname = r[2].toText();
        s.nextStageID = RowReader::int32(r[3]);
        for (std::size_t i = 4; i < r.size(); ++i) {
            AreaVO a = areaFromRow(r[i], s.id);
            s.areaDic.insert_or_assign(a.id, std::move(a));
        }
        pd.stageDic.insert_or_assign(s.id, std::move(s));
    }
    // Runs once, after the last stage is stored, so that it sees the complete stageDic. The cache
    // path in loadGameDictFromLocal makes the same call after it replaces stageDic.
    pd.registeredStageMap();
}

// Adds to skillDic without clearing it; applyDictionary has called resetDic beforehand. A repeated
// id keeps the later row.
void getGeneralSkill(const WireValue& rows) {
    auto& dic = PlayerData::instance().skillDic;
    for (const auto& r : rows.items()) {
        SkillVO s;
        s.id = RowReader::int32(r[0]);
        s.name = r[1].toText();
        s.description = r[2].toText();
        s.initLevel = RowReader::int32(r[3]);
        s.levelMax = RowReader::int32(r[4]);
        s.cd = RowReader::int32(r[5]);
        s.overlap = RowReader::truth(r[6]);
        s.useMore = RowReader::truth(r[7]);
        s.skillFun = r[8].toText();
        s.type = RowReader::int32(r[9]);
        s.addition = RowReader::number(r[10]);
        dic.insert_or_assign(s.id, std::move(s));
    }
}

// Leader skills go to a dictionary of their own, so an id here may equal one in skillDic. The
// columns differ from the general skill row from slot 3 on.
void getLeaderSkill(const WireValue& rows) {
    auto& dic = PlayerData::instance().lskillDic;
    for (const auto& r : rows.items()) {
        LSkillVO s;
        s.id = RowReader::int32(r[0]);
        s.name = r[1].toText();
        s.description = r[2].toText();
        s.overlap = RowReader::truth(r[3]);
        s.skillFun = r[4].toText();
        s.element = RowReader::int32(r[5]);
        s.type = RowReader::int32(r[6]);
        dic.insert_or_assign(s.id, std::move(s));
    }
}

// Builds the pet catalogue. These objects describe kinds of pet; the pets a player owns are made
// separately in generatePet.
void getPetCollectionFromServer(const WireValue& rows) {
    auto& pd = PlayerData::instance();
    for (const auto& r : rows.items()) {
        auto p = std::make_shared<PetVO>();
        p->setID_prefix(r[0].toText());
        p->name = r[1].toText();
        p->petDesc = r[2].toText();
        // Runs of neighbouring integer columns are filled through tables of member pointers, so
        // the order in the table is the column order. This one covers slots 3 to 12: element comes
        // from slot 3 and hpBasic from slot 12. Inserting a member shifts every one after it.
        int* ints1[] = {&p->element, &p->categoryType, &p->rare,        &p->star, &p->evoLV,
                        &p->evoTo,   &p->lvMax,        &p->upgradeType, &p->cost, &p->hpBasic};
        for (std::size_t i = 0; i < std::size(ints1); ++i) *ints1[i] = RowReader::int32(r[3 + i]);
        p->hpInc = RowReader::number(r[13]);
        p->atkBasic = RowReader::int32(r[14]);
        p->atkInc = RowReader::number(r[15]);
        p->healBasic = RowReader::int32(r[16]);
        p->healInc = RowReader::number(r[17]);
        // The second run covers slots 18 to 26, from skillId to coinOut, and the fixed slots go on
        // at 27.
        int* ints2[] = {&p->skillId,       &p->lskillId,      &p->evoMaterial01, &p->evoMaterial02, &p->evoMaterial03,
                        &p->evoMaterial04, &p->evoMaterial05, &p->expOut,        &p->coinOut};
        for (std::size_t i = 0; i < std::size(ints2); ++i) *ints2[i] = RowReader::int32(r[18 + i]);
        p->background = r[27].toText();
        p->evalutionCost = RowReader::int32(r[28]);
        p->eggStyle = r[29].toText();
        p->maxStars = RowReader::int32(r[30]);
        // A catalogue entry stands in no team slot; setPetInfoByServer treats 0 to 4 as team
        // positions, so -1 lies outside them.
        p->position = -1;
        pd.addPetVOForCollectionDic(p);
    }
}

void getMakeFriendsRewardByServer(const WireValue& rows) {
    std::vector<MakeFriendRewardVO> list;
    for (const auto& r : rows.items()) {
        MakeFriendRewardVO m;
        m.friendNum = RowReader::int32(r[0]);
        // The pet id may arrive as text or as a number and is kept in the form it came in. A cell
        // of another kind leaves petId at its default.
        const WireValue& pet = r[1];
        if (pet.isText())
            m.petId = pet.text();
        else if (pet.isNumber())
            m.petId = pet.asNumber();
        list.push_back(std::move(m));
    }
    // Puts the rewards in ascending order of friends needed; the stable sort keeps the server's
    // order between rewards that need the same number.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.friendNum < b.friendNum; });
    // The finished list replaces the old one in a single step, so loading twice does not double
    // the rewards.
    PlayerData::instance().makeFriendsReward = std::move(list);
}

// Removes what a dictionary download replaces: the dictionary cache and the picture cache.
void removeCaches() {
    // With no device store there is nothing to clear, and loading goes on with memory alone.
    auto store = rt::DeviceStore::current();
    if (!store) return;
    // Everything is deleted unless keptOverDictionaryLoad names it, so a new kind of record that
    // must outlive a dictionary download has to be added there. Both "basicInfo" and "language"
    // go, which is why they are written again after this step.
    for (const auto& k : store->keys())
        if (!PlayerController::keptOverDictionaryLoad(k)) (void)store->remove(k);
}

// Reads a member that must be text. A missing or wrongly typed member throws, which
// loadGameDictFromLocal catches and turns into a fresh download.
std::string textMember(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) throw nlohmann::json::type_error::create(302, "missing cache member", &j);
    return it->get<std::string>();
}

template <class T>
T decodeMember(const nlohmann::json& j, const char* key) {
    // The cache holds each table as JSON text inside the outer JSON object, so a member is decoded
    // in two steps: first out as a string, then into T. An empty result is turned into an
    // exception, so all failures leave by one road.
    auto v = ObjToJsonUtil::assemblyJSONObject<T>(textMember(j, key));
    if (!v) throw nlohmann::json::type_error::create(302, std::string("undecodable cache member ") + key, &j);
    return std::move(*v);
}

}  // namespace

// ---------------------------------------------------------------- device store

bool PlayerController::storeObj(const std::string& key, const nlohmann::json& value) {
    // Answers false when there is no device store or the write fails, and leaves it to the caller
    // whether that matters.
    auto store = rt::DeviceStore::current();
    return store && store->setString(key, value.dump());
}

// An absent store and an absent key both give nullopt, so callers handle one case.
std::optional<std::string> PlayerController::readObj(const std::string& key) {
    auto store = rt::DeviceStore::current();
    if (!store) return std::nullopt;
    return store->getString(key);
}

std::optional<std::string> PlayerController::getCacheLanguage() {
    auto text = readObj("language");
    if (!text) return std::nullopt;
    // The last argument switches parse exceptions off; damaged text comes back as a discarded
    // value and is tested below.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto it = j.find("curLanguage");
    // Any damage to the record counts as "no language known", which makes getGameDict download the
    // dictionary.
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Lists the records that belong to an account, the device settings or a player and not to the
// dictionary. The player records start with a changing id and are matched by their ending:
// "1001_displayType" stays, "basicInfo" is removed.
bool PlayerController::keptOverDictionaryLoad(const std::string& key) {
    return key == "VelmoraAccountInfo" || key == "global" || key == "globalNotification" || key == "globalShowFBImg" ||
           endsWith(key, "_BattleData") || endsWith(key, "_displayType");
}

// ---------------------------------------------------------------- dictionaries

std::string PlayerController::versionOf(const WireValue& result) {
    // The version may come bare or as the first cell of an array; both give the same text to
    // compare with the cache.
    return result.isArray() ? result[0].toText() : result.toText();
}

// Asks the server for the current version, then uses the cache or downloads the dictionary. Both
// branches end in the callback, which can therefore count on the dictionaries being in PlayerData.
void PlayerController::getGameDict(std::function<void()> callback) {
    // The callback sits behind a shared pointer because two nested reply handlers hold it and
    // either may be the one to run it.
    auto cb = std::make_shared<std::function<void()>>(std::move(callback));
    ServerInterfaceManager::instance().callLoginServer("getVersion", {}, [cb](const WireValue& result) {
        const std::string v = versionOf(result);
        auto cached = getCacheLanguage();
        // The language is compared first because loadGameDictFromLocal already writes into
        // PlayerData when it succeeds. A cache in another language must not get that far, even if
        // its version number matches.
        if (cached && *cached == GlobalManagerState::language && loadGameDictFromLocal(v)) {
            if (*cb) (*cb)();
            return;
        }
        ServerInterfaceManager::instance().callLoginServer(
            "getDict", {GlobalManagerState::language}, [cb](const WireValue& reply) {
                // The language record is stored after this call, because applyDictionary clears
                // the device caches and would delete it. The callback runs between the two.
                applyDictionary(reply);
                if (*cb) (*cb)();
                (void)storeObj("language", {{"curLanguage", GlobalManagerState::language}});
            });
    });
}

// Loads the dictionaries from the device if their stored version equals the server's. False means
// the caller has to download them.
bool PlayerController::loadGameDictFromLocal(const std::string& version) {
    auto text = readObj("basicInfo");
    if (!text) return false;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    auto ver = j.find("gameDicVersion");
    if (ver == j.end() || !ver->is_string() || ver->get<std::string>() != version) return false;
    // Once a version is held in memory the tables are not decoded again, so the objects in use and
    // the states set on them stay as they are.
    if (GameDicVersion) return true;
    auto& pd = PlayerData::instance();
    try {
        // A failure halfway leaves the earlier tables already replaced. That does no lasting harm,
        // because the false answer leads to applyDictionary, which resets the dictionaries before
        // filling them.
        pd.setPetsInCollection(decodeMember<std::vector<std::shared_ptr<PetVO>>>(j, "collectionInfo"));
        pd.stageDic = decodeMember<std::map<int, StageVO>>(j, "stageInfo");
        pd.registeredStageMap();
        pd.skillDic = decodeMember<std::map<int, SkillVO>>(j, "skillInfo");
        pd.lskillDic = decodeMember<std::map<int, LSkillVO>>(j, "lskillInfo");
        PVPData::instance().setRankingRewards(decodeMember<std::vector<PVPRankingRewardVO>>(j, "pvpRankingRewards"));
        PVPData::instance().setActivityData(decodeMember<std::shared_ptr<PVPActivityVO>>(j, "pvpActivityData"));
        pd.makeFriendsReward = decodeMember<std::vector<MakeFriendRewardVO>>(j, "makeFriendsReward");
    } catch (const std::exception& e) {
        rt::logWarn(kTag, std::string("dictionary cache unusable: ") + e.what());
        return false;
    }
    // The version is recorded after the last table has decoded; set earlier, a failed load would
    // look like a finished one to the test above.
    GameDicVersion = ver->get<std::string>();
    return true;
}

// Replaces the dictionaries with a downloaded set. The caches are cleared first and the new one is
// saved last: the other way round, removeCaches would delete the record just written.
void PlayerController::applyDictionary(const WireValue& reply) {
    removeCaches();
    auto& pd = PlayerData::instance();
    // The loaders below insert by id and do not delete, so without this reset entries that the
    // server has dropped would live on.
    pd.resetDic();
    // Set before saveGameDictToLocal runs, since that method writes this value as the version of
    // the cache.
    GameDicVersion = reply[0].toText();
    getStageInfoFromServer(reply[1]);
    getGeneralSkill(reply[2]);
    getLeaderSkill(reply[3]);
    getPetCollectionFromServer(reply[4]);
    PVPData::instance().loadRankingRewards(reply[5]);
    PVPData::instance().loadActivity(reply[6]);
    getMakeFriendsRewardByServer(reply[8]);
    saveGameDictToLocal();
}

// Writes the tables under the same member names that loadGameDictFromLocal looks up. A renamed
// member makes the cache unreadable and causes a download at the next start.
void PlayerController::saveGameDictToLocal() {
    auto& pd = PlayerData::instance();
    std::vector<CalendarVO> calendar;
    // The calendar may not be loaded yet, and single days may be empty; both are skipped, so the
    // saved list can be shorter than the calendar.
    if (const auto& items = CalendarData::instance().items())
        for (const auto& d : *items)
            if (d) calendar.push_back(*d);
    nlohmann::json j{
        {"collectionInfo", ObjToJsonUtil::analysisObjToJSON(pd.petsInCollection())},
        {"stageInfo", ObjToJsonUtil::analysisObjToJSON(pd.stageDic)},
        {"skillInfo", ObjToJsonUtil::analysisObjToJSON(pd.skillDic)},
        {"lskillInfo", ObjToJsonUtil::analysisObjToJSON(pd.lskillDic)},
        {"pvpRankingRewards", ObjToJsonUtil::analysisObjToJSON(PVPData::instance().rankingRewards())},
        {"pvpActivityData", ObjToJsonUtil::analysisObjToJSON(PVPData::instance().activityData())},
        {"calendarData", ObjToJsonUtil::analysisObjToJSON(calendar)},
        {"makeFriendsReward", ObjToJsonUtil::analysisObjToJSON(pd.makeFriendsReward)},
        {"gameDicVersion", GameDicVersion.value_or("")},
    };
    // A failed write is logged and no more: the tables in memory are complete, and the cost is
    // another download later.
    if (!storeObj("basicInfo", j)) rt::logWarn(kTag, "cannot write the dictionary cache");
}

// ---------------------------------------------------------------- display states

void PlayerController::saveDisplayType() {
    // Flattens the stage, area and map tree into three tables keyed by id alone. Ids must
    // therefore be unique across the whole tree: two maps with the same id in different areas
    // would share one entry, and the later one would win.
    auto& pd = PlayerData::instance();
    nlohmann::json maps = nlohmann::json::object(), areas = nlohmann::json::object(), stages = nlohmann::json::object(),
                   pets = nlohmann::json::object();
    for (const auto& [sid, stage] : pd.stageDic) {
        stages[std::to_string(sid)] = stage.displayState;
        for (const auto& [aid, area] : stage.areaDic) {
            areas[std::to_string(aid)] = area.displayState;
            for (const auto& [mid, map] : area.mapDic) maps[std::to_string(mid)] = map.displayState;
        }
    }
    for (const auto& p : pd.petsInCollection())
        if (p) pets[std::to_string(p->id)] = p->displayType;
    // Each table is stored as text inside the record, so getDisplayType has to parse twice. The
    // stage index and the battle flag travel along because the next login needs them before it
    // chooses a screen.
    nlohmann::json record{{"mapDisplayType", maps.dump()},
                          {"areaDisplayType", areas.dump()},
                          {"stageDisplayType", stages.dump()},
                          {"petDisplayType", pets.dump()},
                          {"currStageIndex", MapController::instance().currStageIndex},
                          {"isInBattle", pd.isInBattle}};
    // The key begins with the player's UID, so several players on one device keep separate
    // records.
    if (!storeObj(PlayerData::UID + "_displayType", record)) rt::logWarn(kTag, "cannot write the display record");
}

// Writes the saved states back onto the dictionary objects, which must be loaded by then. The
// answer also picks the form of the login call: without a record the server is asked to send the
// states itself.
bool PlayerController::getDisplayType() {
    auto text = readObj(PlayerData::UID + "_displayType");
    if (!text) return false;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    // A missing or damaged table becomes an empty object. Its states then all read as 0, while the
    // other tables are still used and the method still answers true.
    auto inner = [&j](const char* key) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return nlohmann::json::object();
        auto v = nlohmann::json::parse(it->get<std::string>(), nullptr, false);
        return v.is_object() ? v : nlohmann::json::object();
    };
    // An id that the record does not know, such as a map added to the dictionary since, starts at
    // state 0.
    auto stateOf = [](const nlohmann::json& table, int id) {
        auto it = table.find(std::to_string(id));
        return it != table.end() && it->is_number() ? it->get<int>() : 0;
    };
    const auto maps = inner("mapDisplayType"), areas = inner("areaDisplayType"), stages = inner("stageDisplayType"),
               pets = inner("petDisplayType");
    auto& pd = PlayerData::instance();
    for (auto& [sid, stage] : pd.stageDic) {
        stage.displayState = stateOf(stages, sid);
        for (auto& [aid, area] : stage.areaDic) {
            area.displayState = stateOf(areas, aid);
            for (auto& [mid, map] : area.mapDic) map.displayState = stateOf(maps, mid);
        }
    }
    for (const auto& p : pd.petsInCollection())
        if (p) p->displayType = stateOf(pets, p->id);
    // Without a saved index the controller keeps the one it has.
    if (auto it = j.find("currStageIndex"); it != j.end() && it->is_number())
        MapController::instance().currStageIndex = static_cast<int>(it->get<double>());
    auto battle = j.find("isInBattle");
    // The flag counts when it is a real boolean true; a missing or oddly typed member means no
    // battle.
    pd.isInBattle = battle != j.end() && battle->is_boolean() && battle->get<bool>();
    return true;
}

// Rebuilds the display states from the server when the device has no record. Each row carries the
// id in its first cell's first item and the state in its second cell's first item. State 2 is
// cleared, 1 is opened, 0 is closed.
void PlayerController::setMapDisplayTypeByServer(const WireValue& rows) {
    // An empty reply leaves the states and the current stage index untouched.
    if (rows.size() == 0) return;
    auto& pd = PlayerData::instance();
    for (const auto& r : rows.items())
        if (MapVO* m = pd.getMapVOById(RowReader::int32(r[0][0]))) m->displayState = RowReader::int32(r[1][0]);
    // Maps opened by a cleared map first, then the areas and stages from their maps: so every
    // opened map lifts its area whatever the order of the areas.
    for (auto& [sid, stage] : pd.stageDic)
        for (auto& [aid, area] : stage.areaDic)
            for (auto& [mid, map] : area.mapDic) {
                // Only a cleared map opens its successor, and -1 marks the end of a chain. An
                // opened map gets 1 and not 2, so the opening moves one map ahead and does not run
                // on down the chain.
                if (map.displayState != 2 || map.nextMapID == -1) continue;
                MapVO* next = pd.getMapVOById(map.nextMapID);
                if (next && next->displayState == 0) next->displayState = 1;
            }
    // The stage index to show is the highest stage id with a state above 0, and at least 1.
    int highest = 1;
    for (auto& [sid, stage] : pd.stageDic) {
        for (auto& [aid, area] : stage.areaDic) {
            // Suppose an area holds map 11 at state 2 and map 12 at state 1. Map 11 lifts the area
            // and the stage to 2, map 12 sets this flag, and the area falls back to 1. The stage
            // then has an area below 2 and falls to 1 as well.
            bool anyBelowCleared = false;
            for (auto& [mid, map] : area.mapDic) {
                if (map.displayState > 0) {
                    area.displayState = 2;
                    stage.displayState = 2;
                }
                if (map.displayState < 2) anyBelowCleared = true;
            }
            // An area counts as cleared when every one of its maps is; with some map still below 2
            // it is merely opened.
            if (area.displayState == 2 && anyBelowCleared) area.displayState = 1;
        }
        if (stage.displayState == 2)
            for (const auto& [aid, area] : stage.areaDic)
                if (area.displayState < 2) {
                    stage.displayState = 1;
                    break;
                }
        if (stage.displayState > 0 && sid > highest) highest = sid;
    }
    MapController::instance().currStageIndex = highest;
}

void PlayerController::setPetDisplayTypeByServer(const WireValue& rows) {
    auto& pd = PlayerData::instance();
    // Sets the state as given, which may lower it, unlike setDisplayTypeByID. Rows for ids that
    // are not in the collection are passed over.
    for (const auto& r : rows.items())
        if (auto p = pd.getPetVOById(RowReader::int32(r[0][0]))) p->displayType = RowReader::int32(r[1][0]);
}

// Raises a catalogue pet's state and does not lower it, so a pet already at 2 stays there when a
// smaller state is reported.
void PlayerController::setDisplayTypeByID(int id, int state) {
    auto p = PlayerData::instance().getPetVOById(id);
    if (p && p->displayType < state) p->displayType = state;
}

// ---------------------------------------------------------------- pets and record

std::shared_ptr<PetVO> PlayerController::generatePet(const WireValue& r) {
    // A cell that is not an array yields no pet, and the callers test for null.
    if (!r.isArray()) return nullptr;
    auto p = std::make_shared<PetVO>();
    p->setID_prefix(r[0].toText());
    p->setUID(r[1].toText());
    p->expCurrent = RowReader::int32(r[2]);
    p->lvCurrent = RowReader::int32(r[3]);
    p->atkCurrent = RowReader::int32(r[4]);
    p->hpCurrent = RowReader::int32(r[5]);
    p->healCurrent = RowReader::int32(r[6]);
    p->highLighted = RowReader::truth(r[7]);
    p->skillLV = RowReader::int32(r[8]);
    p->lskillLV = RowReader::int32(r[9]);
    p->position = RowReader::int32(r[10]);
    p->isLeader = RowReader::truth(r[11]);
    p->expTotal = RowReader::int32(r[12]);
    // Runs after setID_prefix, since the row holds the values of this one pet and the lookup of
    // its basic data needs to know which kind it is.
    SearchUtil::getPetBasicInfo(*p);
    return p;
}

// Adds one server row to the owned pets and marks its kind in the collection as state 2. With
// isNew the pet is flagged and the count of new pets goes up by one; a null answer means the row
// was unusable and nothing changed.
std::shared_ptr<PetVO> PlayerController::addGeneratePetForOwn(const WireValue& row, bool isNew) {
    auto pet = generatePet(row);
    if (!pet) return nullptr;
    auto& pd = PlayerData::instance();
    pd.addPetOwn(pet);
    setDisplayTypeByID(pet->id, 2);
    if (isNew) {
        pd.setPetsNew(pd.petsNew() + 1);
        pet->newPet = true;
    }
    return pet;
}

// Cell 0 is the bag size and every later cell is a pet row. Position decides the team: 0 to 4 go
// into the matching battle slot, 0 is also the leader, and anything else is in the bag.
void PlayerController::setPetInfoByServer(const WireValue& info) {
    auto& pd = PlayerData::instance();
    pd.bagSizeMax = RowReader::int32(info[0]);
    for (std::size_t i = 1; i < info.size(); ++i) {
        auto pet = addGeneratePetForOwn(info[i], false);
        if (!pet) continue;
        if (pet->position >= 0 && pet->position <= 4) {
            pd.petsForBattle[static_cast<std::size_t>(pet->position)] = pet;
            pet->isInTeam = true;
            if (pet->position == 0) {
                pd.petLeader = pet;
                // The position overrides the leader flag from the row, so the pet in slot 0 is the
                // leader even if its row did not say so.
                pet->isLeader = true;
            }
        } else {
            pet->isInTeam = false;
            pet->isLeader = false;
        }
    }
    // Pets loaded as a whole list do not count as new, whatever the counter held before.
    pd.setPetsNew(0);
}

void PlayerController::setMakeFriendDataByServer(const WireValue& data) {
    auto& pd = PlayerData::instance();
    // Emptied first, because the loop appends and a second login would otherwise list the rewards
    // twice.
    pd.hasMakeFriendsReward.clear();
    for (const auto& v : data[0].items()) pd.hasMakeFriendsReward.push_back(RowReader::int32(v));
    pd.makeFriendsNum = RowReader::int32(data[1]);
}

void PlayerController::setMagicSummonActivityDataByServer(const WireValue& data) {
    auto& pd = PlayerData::instance();
    pd.magicSummonNum = RowReader::int32(data[0]);
    pd.magicSummonActivityON = RowReader::intFlag(data[1]);
}

// Copies the player row slot by slot. A row may be shorter than the full 29 cells: fields without
// a cell keep their present value instead of being set to 0.
void PlayerController::setPlayerDataByServer(const WireValue& r) {
    auto& pd = PlayerData::instance();
    auto has = [&r](std::size_t i) { return i < r.size(); };
    // From here the player's UID is the one in this row, and it is part of the key under which the
    // display record is saved.
    if (has(0)) PlayerData::UID = r[0].toText();
    if (has(1)) pd.name = r[1].toText();
    if (has(2)) pd.sex = RowReader::int32(r[2]);
    if (has(3)) pd.platform = RowReader::int32(r[3]);
    if (has(4)) pd.staminaMax = RowReader::int32(r[4]);
    if (has(5)) FriendData::instance().setFriendMax(RowReader::int32(r[5]));
    if (has(6)) pd.setStamina(RowReader::int32(r[6]));
    if (has(7)) pd.registertime = RowReader::number(r[7]);
    if (has(8)) pd.totalTime = RowReader::number(r[8]);
    if (has(9)) pd.exitTime = RowReader::number(r[9]);
    if (has(10)) pd.level = RowReader::int32(r[10]);
    if (has(11)) pd.setExpCurrent(RowReader::int32(r[11]));
    if (has(12)) pd.expRequire = RowReader::int32(r[12]);
    if (has(13)) pd.friendPoint = RowReader::int32(r[13]);
    if (has(14)) pd.battleCurrentID = RowReader::int32(r[14]);
    if (has(15)) pd.areaCurrentID = RowReader::int32(r[15]);
    if (has(16)) pd.mapCurrentID = RowReader::int32(r[16]);
    if (has(17)) pd.setGold(RowReader::int32(r[17]));
    if (has(18)) pd.diamond = RowReader::int32(r[18]);
    if (has(19)) pd.pvpStaminaMax = RowReader::int32(r[19]);
    if (has(20)) pd.setPvpStamina(RowReader::int32(r[20]));
    if (has(21)) pd.pvpRanking = RowReader::int32(r[21]);
    if (has(22)) pd.pvpWinNum = RowReader::int32(r[22]);
    if (has(23)) pd.pvpHasGift = RowReader::intFlag(r[23]);
    if (has(24)) pd.pvpStaminaRecover = RowReader::number(r[24]);
    if (has(25)) pd.staminaRecover = RowReader::number(r[25]);
    if (has(26)) pd.specialGiftIDS = r[26].toText();
    if (has(27)) pd.pvpNeedEnergy = RowReader::int32(r[27]);
    if (has(28)) Constants::magicSummonActivityNum = RowReader::int32(r[28]);
    // The old ranking starts equal to the current one, so a later difference comes from a change
    // after this load.
    pd.pvpOldRanking = pd.pvpRanking;
    if (!pd.specialGiftIDS.empty()) {
        std::size_t start = 0;
        // Cuts the id list at its commas and compares each piece. For "7,12" the first round takes
        // "7" and moves start to 2, the second finds no comma, takes "12" and stops. The test with
        // <= also lets an empty piece after a trailing comma through, which ends the loop.
        while (start <= pd.specialGiftIDS.size()) {
            auto comma = pd.specialGiftIDS.find(',', start);
            std::string id =
                pd.specialGiftIDS.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            for (const auto& mark : PlayerData::DOUBLE_GIFT_IDS)
                if (id == mark) pd.isDoubleGift = true;
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
}

// The new pets are in PlayerData before the three team controllers are dropped, so a controller
// created afterwards starts from the new team.
void PlayerController::updatePetTeam(const WireValue& info) {
    setPetInfoByServer(info);
    TeamMainController::destroy();
    PetManagementController::destroy();
    TeamController::destroy();
}

// ---------------------------------------------------------------- login road

namespace {

// The server answers "-1" as UID for an account that has no player yet, so that value does not
// count as logged in any more than an empty one.
bool loggedIn() { return !PlayerData::UID.empty() && PlayerData::UID != "-1"; }

// The order is fixed by the server methods that take these arguments by position.
WireValue::Array deviceArgs() {
    return {PlayerData::DeviceType(), PlayerData::DeviceVersion(), PlayerData::DeviceUID(),
            PlayerController::clientTag(), PlayerData::UDID(), PlayerData::ADID(), PlayerData::IP(),
            PlayerData::MAC()};
}

WireValue::Array playerLoginArgs() {
    return {PlayerData::UID, PlayerData::accountID, PlayerData::securitykey, PlayerController::languageType()};
}

// The call of the login batch's first slot and its reply handler (the display record decides).
ServerInterfaceManager::Request playerLoginRequest(bool guest) {
    // This call does more than ask: when a record exists it also writes the saved states into the
    // dictionaries. It must therefore come after getGameDict.
    const bool record = PlayerController::getDisplayType();
    std::string name = guest ? "quickPlayerLogin" : "playerLogin";
    if (!record) name += "NoRecord";
    // The handler has to match the method name, as the two replies have different layouts. In the
    // NoRecord form slots 8 and 9 hold the pet and map states, and the server time moves from slot
    // 8 to slot 10.
    ZRPCResultHandler handler = record ? ZRPCResultHandler(&PlayerController::loadPlayerData)
                                       : ZRPCResultHandler(&PlayerController::loadPlayerDataNoRecord);
    return {name, playerLoginArgs(), {handler}};
}

// Sends the calls of a login as one batch. The player login stands ahead of the tutorial call
// because both may set the current stage index, and the tutorial step has to have the last word on
// it.
void sendLoginBatch(bool guest) {
    std::vector<ServerInterfaceManager::Request> calls;
    calls.push_back(playerLoginRequest(guest));
    calls.emplace_back("getAllAdvertisement", WireValue::Array{},
                       std::vector<ZRPCResultHandler>{[](const WireValue& rows) { NewsData::instance().load(rows); }});
    calls.emplace_back("getTutorialProgress", WireValue::Array{},
                       std::vector<ZRPCResultHandler>{&PlayerController::getTutorialStep});
    // This call has no reply handler; nothing in the login waits for its result.
    calls.emplace_back("reportClientVersion", WireValue::Array{PlayerData::accountID, PlayerController::clientTag()});
    ServerInterfaceManager::instance().callLoginRequest(std::move(calls));
}

void reportLogin() {
    auto& pd = PlayerData::instance();
    // An empty platform id is passed on as "none" and not as an empty text.
    auto platform = GlobalManagerState::platformID.empty() ? std::optional<std::string>()
                                                           : std::optional<std::string>(GlobalManagerState::platformID);
    OstrelGamesKitHttpService::instance().reportLoginEvent(pd.loginID, PlayerData::UID,
                                                           OstrelGamesKitDeviceInfo::getGameID(), platform);
}

// Combines three values that arrive at different moments, so it must run after appID, UID and key
// have all been taken from the reply.
void setHead() { PlayerData::idArr = {PlayerData::appID, PlayerData::UID, PlayerData::key}; }

// Slots 0..7 shared by both player-login layouts.
void applyLoginHead(const WireValue& r) {
    // The player row is applied before the pets, so the basic data and the UID of the player are
    // in place when the pet rows are handled.
    auto& pd = PlayerData::instance();
    PlayerData::appID = r[0].toText();
    pd.loginID = r[1].toText();
    PlayerData::key = r[2].toText();
    PlayerController::setPlayerDataByServer(r[3]);
    PlayerController::setPetInfoByServer(r[4]);
    pd.setUserFriendInvitedCount(RowReader::int32(r[5]));
    pd.lastSummonTime = RowReader::number(r[6]);
    pd.accumulateDay = RowReader::int32(r[7]);
}

// Reads five neighbouring slots starting at the server time: 8 to 12 for a login with a record, 10
// to 14 without one. The clock is given in seconds and set in milliseconds.
void applyLoginTail(const WireValue& r, std::size_t timeSlot) {
    ServerTime::instance().setCurrentServerTime(RowReader::number(r[timeSlot]) * 1000.0);
    CalendarData::instance().loadUserData(WireValue::array({r[timeSlot + 1], r[timeSlot + 2]}));
    PlayerController::setMakeFriendDataByServer(r[timeSlot + 3]);
    PlayerController::setMagicSummonActivityDataByServer(r[timeSlot + 4]);
}

// Steps 2..8 after the player-login reply's slots are applied.
void afterPlayerLogin() {
    setHead();
    // The recovery measures elapsed time against the server clock, so it starts after
    // applyLoginTail has set that clock.
    PlayerController::instance().startRecover();
    PVPData::instance().loadBattleReportByServer();
    FriendData::instance().syncFriendsByServer();
    DataUpdateManager::instance().initialize();
    FreshThingData::instance().loadFreshThingByServer();
    PictureNewsData::instance().loadNews();
    // The account name is stored at this point, after a successful login, and only if the player
    // chose to have it kept.
    if (PlayerData::instance().idSaved) PlayerController::saveIDAndPass();
    reportLogin();
}

}  // namespace

// Joins the two parts with a double colon, so an app id "abc" and a version "2.0" give "abc::2.0".
std::string PlayerController::clientTag() { return GlobalManagerState::appID + "::" + GlobalManagerState::appVersion; }

// The server takes the language as a digit in text form: "JP" is "2" and every other language is
// "1".
std::string PlayerController::languageType() { return GlobalManagerState::language == "JP" ? "2" : "1"; }

bool PlayerController::hasSavedBattle() { return RestoreBattle::readSaved().has_value(); }

// Starts a login and remembers its details in the shared login state, because loginIn receives
// just the server's reply. They must be stored before the call is sent.
void PlayerController::gameStart(bool quick, const std::string& name, const std::string& password) {
    auto& l = login();
    l.quickLogin = quick;
    l._loginName = name;
    l._password = password;
    if (quick) {
        ServerInterfaceManager::instance().callLoginServer("quickNewLogin", deviceArgs(), &PlayerController::loginIn);
    } else {
        ServerInterfaceManager::instance().callLoginServer(
            "acccountNewLogin", WireValue::Array{name, password}, &PlayerController::loginIn);
    }
}

void PlayerController::playerFBLogin(const std::string& fbId, const std::string& name, const std::string& email,
                                     ZRPCResultHandler handler) {
    auto& l = login();
    l._loginName = name;
    l._facebookID = fbId;
    l.quickLogin = false;
    WireValue::Array args{fbId, PlayerData::DeviceType(), PlayerData::DeviceVersion(), PlayerData::DeviceUID(),
                          clientTag(), email, PlayerData::UDID(), PlayerData::ADID(), PlayerData::IP(),
                          PlayerData::MAC()};
    // A handler given by the caller takes the place of loginIn, so such a caller has to deal with
    // the reply itself.
    ServerInterfaceManager::instance().callLoginServer("faceIDLogin", std::move(args),
                                                       handler ? std::move(handler) : &PlayerController::loginIn);
}

// Takes the account reply and picks one of three ways: account "-1" registers a new account, UID
// "-1" asks for a name and a first pet, and anything else loads the dictionaries and logs the
// player in.
void PlayerController::loginIn(const WireValue& r) {
    auto& pd = PlayerData::instance();
    auto& l = login();
    PlayerData::accountID = r[0].toText();
    PlayerData::UID = r[1].toText();
    PlayerData::securitykey = r[2].toText();
    pd.hasBindGift = RowReader::intFlag(r[3]);
    pd.isbindAccount = RowReader::intFlag(r[4]);
    pd.isRealAccount = RowReader::intFlag(r[5]);
    // A quick login clears the name, and this has to happen before the branches below:
    // registUserAccount looks at the name to tell a guest from a named account.
    if (l.quickLogin) {
        pd.loginName.clear();
        pd.password.clear();
    } else {
        pd.loginName = l._loginName;
        pd.password = l._password;
    }
    pd.IDFaceBook = l._facebookID;
    if (PlayerData::accountID == "-1") {
        registUserAccount();
        return;
    }
    if (PlayerData::UID == "-1") {
        PopUpManager::nameInputToPetSelect();
        return;
    }
    // The login call waits for the dictionaries, since building it writes the saved display states
    // onto them.
    getGameDict([] {
        // A quick login on an account that has since been bound goes the way of a normal player,
        // not of a guest.
        if (login().quickLogin && !PlayerData::instance().isbindAccount) guestLogin();
        else playerLogin();
    });
}

void PlayerController::registUserAccount() {
    auto& pd = PlayerData::instance();
    // A name means a named account, which is marked as real and given its bind-gift flag. Without
    // a name a guest account is registered from the device values. Both replies carry the account
    // id and the security key and lead on to the name input.
    if (!pd.loginName.empty()) {
        WireValue::Array args{pd.loginName, std::string(), PlayerData::DeviceType(), PlayerData::DeviceVersion(),
                              PlayerData::DeviceUID()};
        ServerInterfaceManager::instance().callLoginServer("acccountRegist", std::move(args), [](const WireValue& r) {
            auto& p = PlayerData::instance();
            p.hasBindGift = true;
            p.isRealAccount = true;
            PlayerData::accountID = r[0].toText();
            PlayerData::securitykey = r[1].toText();
            PopUpManager::nameInputToPetSelect();
        });
        return;
    }
    WireValue::Array args{PlayerData::DeviceType(), PlayerData::DeviceVersion(), PlayerData::DeviceUID(),
                          GlobalManagerState::appVersion, PlayerData::UDID(), PlayerData::ADID(), PlayerData::IP(),
                          PlayerData::MAC()};
    ServerInterfaceManager::instance().callLoginServer("quickRegist", std::move(args), [](const WireValue& r) {
        PlayerData::accountID = r[0].toText();
        PlayerData::securitykey = r[1].toText();
        PopUpManager::nameInputToPetSelect();
    });
}

void PlayerController::playerLogin() { sendLoginBatch(false); }

void PlayerController::guestLogin() { sendLoginBatch(true); }

// With a display record on the device, slots 0 to 7 are followed at once by the five tail slots.
// The states themselves have already been restored by getDisplayType.
void PlayerController::loadPlayerData(const WireValue& r) {
    applyLoginHead(r);
    applyLoginTail(r, 8);
    afterPlayerLogin();
}

void PlayerController::loadPlayerDataNoRecord(const WireValue& r) {
    applyLoginHead(r);
    // Applied after the head, whose pet list raises each owned kind to state 2. The server's rows
    // come second and decide.
    setPetDisplayTypeByServer(r[8]);
    setMapDisplayTypeByServer(r[9]);
    applyLoginTail(r, 10);
    afterPlayerLogin();
}

// Takes the tutorial step and chooses the first screen. Steps 1 to 8 are the tutorial, played on
// stage 1 and started on the map. With step 9 an index of 1 becomes 2 and the home page opens,
// unless a saved battle is waiting.
void PlayerController::getTutorialStep(const WireValue& r) {
    auto& pd = PlayerData::instance();
    // Written straight to the field and not through setStepNO, which createPlayerData uses when a
    // new player really begins the tutorial.
    pd._stepNO = RowReader::int32(r[1][0]);
    pd.helpON = false;
    pd.PVPhelpON = false;
    auto& map = MapController::instance();
    if (pd._stepNO >= 1 && pd._stepNO <= 8) {
        pd.helpON = true;
        map.currStageIndex = 1;
    } else if (map.currStageIndex == 1) {
        map.currStageIndex = 2;
    }
    // The tutorial goes before a saved battle. The battle flag comes from the display record that
    // was read when the login call was built.
    if (!pd.helpON && pd.isInBattle) {
        // The battle screen restores the saved battle (BattleController, still a stand-in for it).
        if (hasSavedBattle()) {
            PopUpManager::startToBattle(true);
            return;
        }
        // A flag left over from a battle whose record is gone (a forced logout during a battle):
        // there is nothing to restore, so the player lands where they otherwise would.
        pd.isInBattle = false;
    }
    if (!pd.helpON) PopUpManager::goToHomePage(true, true);
    else PopUpManager::goToMap(true);
}

void PlayerController::saveIDAndPass() {
    auto& pd = PlayerData::instance();
    // A guest has no login name, so nothing is written and an account record already on the device
    // is left alone.
    if (pd.loginName.empty()) return;
    (void)storeObj("VelmoraAccountInfo", nlohmann::json{{"name", pd.loginName},
                                                        {"pwd", ""},
                                                        {"idSaved", pd.idSaved},
                                                        {"facebookID", pd.IDFaceBook}});
}

// Sets up a player who has just been created. Much of it mirrors the login handlers, but the reply
// has its own layout: the pet states come in slot 4, before the pets in slot 5, so owned pets
// raise their kinds to 2 on top of the server's states.
void PlayerController::createPlayerData(const WireValue& r) {
    auto& pd = PlayerData::instance();
    PlayerData::appID = r[0].toText();
    pd.loginID = r[1].toText();
    PlayerData::key = r[2].toText();
    setPlayerDataByServer(r[3]);
    setPetDisplayTypeByServer(r[4]);
    setPetInfoByServer(r[5]);
    ServerTime::instance().setCurrentServerTime(RowReader::number(r[6]) * 1000.0);
    CalendarData::instance().loadUserData(WireValue::array({r[7], r[8]}));
    // The reply has no slot for friend rewards, so an empty list and a count of 0 are built in the
    // shape that setMakeFriendDataByServer expects.
    setMakeFriendDataByServer(WireValue::array({WireValue::array(), WireValue(0)}));
    setMagicSummonActivityDataByServer(r[9]);
    setHead();
    instance().startRecover();
    DataUpdateManager::instance().initialize();
    FreshThingData::instance().loadFreshThingByServer();
    PictureNewsData::instance().loadNews();
    // The tutorial is switched on here directly, as no tutorial reply follows this call.
    pd.setStepNO(1);
    pd.helpON = true;
    saveIDAndPass();
    reportLogin();
    // Closing the welcome window opens the map, where the tutorial starts at step 1.
    Welcome_POP::instance().show();
}

// ---------------------------------------------------------------- session lifecycle

namespace {

// Adds the whole periods of `periodS` seconds since the stamp (ms) to an energy and moves the
// stamp by those periods only, so the part of a period already run is kept for the next one.
// Answers whether points were added; a full energy takes its stamp to now.
bool recoverPeriods(int value, int max, double& stampMs, std::int64_t now, int periodS, const std::function<void(int)>& set,
                    std::int64_t maxPeriods = -1) {
    // An energy that is already full is left alone, its stamp included.
    if (value >= max) return false;
    const std::int64_t elapsed = now - static_cast<std::int64_t>(stampMs / 1000.0);
    // Also covers a stamp that lies ahead of the server clock: the elapsed time is then negative
    // and nothing happens.
    if (elapsed < periodS) return false;
    // Take a period of 600 seconds and a stamp 1300 seconds old, which makes 2 periods. At 10 of
    // 20 the value becomes 12 and the stamp moves on by 1200 seconds, keeping 100 for the next
    // point. At 18 of 20 the value becomes 20 and the stamp is set to now.
    std::int64_t periods = elapsed / periodS;
    // A limit of 0 or below, such as the default of -1, means no limit.
    if (maxPeriods > 0) periods = std::min(periods, maxPeriods);
    // Kept in 64 bits like the periods, so a very long absence cannot overflow before the result
    // is cut to the maximum.
    const std::int64_t room = max - value;
    set(static_cast<int>(std::min<std::int64_t>(value + periods, max)));
    if (periods >= room) stampMs = static_cast<double>(now) * 1000.0;
    else stampMs += static_cast<double>(periods) * periodS * 1000.0;
    return true;
}

void refreshHeader() {
    // Asks exists() first, so that a refresh while no header is open does not go through
    // instance().
    if (PlayerInfo_POP::exists()) PlayerInfo_POP::instance().updata();
}

}  // namespace

struct PlayerController::Impl {
    // Ticks once a minute (60000 ms). A point may thus appear up to a minute late, but none is
    // lost, because each tick counts all periods since the stamp.
    std::shared_ptr<rt::Timer> timer = std::make_shared<rt::Timer>(60000.0);
    // Not owned: the stage may go before this controller does (a test's application, a reset).
    std::weak_ptr<rt::DisplayObject> stage;
    // Kept so that the destructor can remove the handlers; each of them captures this controller.
    std::vector<rt::ListenerId> stageListeners;
    // Null once the stage is gone, so callers test the result. The static cast holds because the
    // weak pointer is set from an rt::Stage alone.
    std::shared_ptr<rt::Stage> liveStage() const { return std::static_pointer_cast<rt::Stage>(stage.lock()); }
    // 0 means that no touch listener is waiting; onActivate uses this to avoid adding a second
    // one.
    rt::ListenerId touchListener = 0;
};

PlayerController::PlayerController(Token) : m_impl(std::make_unique<Impl>()) {
    m_impl->timer->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) { onRecoverTick(); });
    // Without a global manager or a stage the controller still works as a recovery timer, but gets
    // no activation, exit or key events.
    rt::Stage* stage = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    if (!stage) return;
    m_impl->stage = stage->weak_from_this();
    auto& ids = m_impl->stageListeners;
    ids.push_back(stage->addEventListener(rt::Event::ACTIVATE, [this](rt::Event&) { onActivate(); }));
    ids.push_back(stage->addEventListener(rt::Event::DEACTIVATE, [this](rt::Event&) { onDeactivate(); }));
    ids.push_back(stage->addEventListener(rt::Event::EXITING, [this](rt::Event&) { onExiting(); }));
    ids.push_back(stage->addEventListener(rt::KeyboardEvent::KEY_DOWN, [this](rt::Event& e) {
        auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
        // A key that was handled must not also trigger the platform's default action, which for
        // the back key could leave the app.
        if (key && handleKeys(key->keyCode())) e.preventDefault();
    }));
}

// Stops the timer and takes the handlers off the stage, since all of them call into this object.
// If the stage went first there is nothing left to remove.
PlayerController::~PlayerController() {
    m_impl->timer->stop();
    if (auto stage = m_impl->liveStage()) {
        for (auto id : m_impl->stageListeners) stage->removeEventListener(id);
        if (m_impl->touchListener) stage->removeEventListener(m_impl->touchListener);
    }
}

void PlayerController::startRecover() {
    // A running timer is not started again, so repeated calls from logins and activations are
    // harmless.
    if (!m_impl->timer->running()) m_impl->timer->start();
}

void PlayerController::stopRecover() { m_impl->timer->stop(); }

bool PlayerController::recoverRunning() const { return m_impl->timer->running(); }

// One minute's step for stamina, PVP stamina and the timed summon. The setters go through
// PlayerData, and the stamps are passed by reference so that recoverPeriods can move them.
void PlayerController::onRecoverTick() {
    auto& pd = PlayerData::instance();
    const std::int64_t now = ServerTime::instance().currentServerTime();
    // Notes whether anything was still incomplete at the start of this tick. An energy that fills
    // up now still counts, so the timer stops one tick later.
    bool pending = false;
    if (pd.stamina() < pd.staminaMax) {
        pending = true;
        // Stamina gains one point every 600 seconds; PVP stamina below gains one every 180. At one
        // tick a minute that is a point about every tenth and every third tick.
        if (recoverPeriods(pd.stamina(), pd.staminaMax, pd.staminaRecover, now, 600,
                           [&pd](int v) { pd.setStamina(v); })) {
            // Renewed when the energy has just become full.
            if (pd.stamina() >= pd.staminaMax) NotificationManager::instance().renewStaminaMax();
            refreshHeader();
        } else if (PlayerInfo_POP::exists()) {
            // No point was added, so just the countdown to the next one is redrawn.
            PlayerInfo_POP::instance().updateStaminaTime();
        }
    }
    if (pd.pvpStamina() < pd.pvpStaminaMax) {
        pending = true;
        if (recoverPeriods(pd.pvpStamina(), pd.pvpStaminaMax, pd.pvpStaminaRecover, now, 180,
                           [&pd](int v) { pd.setPvpStamina(v); })) {
            if (pd.pvpStamina() >= pd.pvpStaminaMax) NotificationManager::instance().renewPvpStaminaMax();
            refreshHeader();
        } else if (PlayerInfo_POP::exists()) {
            PlayerInfo_POP::instance().updatePVPStaminaTime();
        }
    }
    if (!pd.canSummon && pd.isDoubleGift) {
        pending = true;
        // The summon opens again 43200 seconds, or 12 hours, after the last one. The last summon
        // is stamped in milliseconds while the server clock here is in seconds, hence the
        // division.
        if (static_cast<double>(now) - pd.lastSummonTime / 1000.0 >= 43200.0) pd.canSummon = true;
    }
    // With everything full the timer switches itself off. Login and activation start it again
    // through startRecover.
    if (!pending) stopRecover();
}

void PlayerController::onActivate() {
    isActive = true;
    // Before a login there is no player and no server time to reckon with, so the catch-up is left
    // out; sound and frame rate below are restored all the same.
    if (loggedIn()) {
        startRecover();
        auto& pd = PlayerData::instance();
        const std::int64_t now = ServerTime::instance().currentServerTime();
        // Makes up for the time spent in the background at once, without waiting for the next
        // tick.
        bool changed = recoverPeriods(pd.stamina(), pd.staminaMax, pd.staminaRecover, now, 600,
                                      [&pd](int v) { pd.setStamina(v); });
        // The call stands to the left of || on purpose: with "changed" first, a stamina gain would
        // skip the PVP recovery altogether.
        changed = recoverPeriods(pd.pvpStamina(), pd.pvpStaminaMax, pd.pvpStaminaRecover, now, 180,
                                 [&pd](int v) { pd.setPvpStamina(v); }) || changed;
        if (changed) refreshHeader();
        DataUpdateManager::instance().update();
    }
    const auto stage = m_impl->liveStage();
    // On Android, after a real deactivation, the music waits for the first touch. On other
    // platforms, or when no stage is there to listen on, it comes back right away.
    if (GlobalManagerState::isAndroid && isDoDeactive && stage) {
        // Several activations can pass before the player touches the screen; one listener is
        // enough for all of them.
        if (!m_impl->touchListener) {
            m_impl->touchListener = stage->addEventListener(
                rt::MouseEvent::MOUSE_DOWN,
                [this](rt::Event&) {
                    isDoDeactive = false;
                    SoundManager::instance().restoreBMG();
                    // The listener works once: it removes itself and sets the id back to 0, so the
                    // next return from the background can add a new one.
                    if (auto live = m_impl->liveStage()) live->removeEventListener(m_impl->touchListener);
                    m_impl->touchListener = 0;
                },
                true);
        }
    } else {
        SoundManager::instance().restoreBMG();
    }
    // Undoes the slow rate of 4 frames that onDeactivate sets while the app is in the background.
    if (stage) stage->setFrameRate(24);
    if (!GlobalManagerState::isAndroid) rt::SilentSwitch::apply();
}

// Marks the app as inactive, which also makes handleKeys ignore the back key, silences the sound
// and lowers the frame rate. isDoDeactive tells the next onActivate that the app really was in the
// background.
void PlayerController::onDeactivate() {
    isDoDeactive = true;
    isActive = false;
    SoundManager::instance().stopAll();
    if (auto live = m_impl->liveStage()) live->setFrameRate(4);
}

void PlayerController::onExiting() {
    auto& pd = PlayerData::instance();
    // A battle within the tutorial is not saved, matching getTutorialStep, which does not restore
    // one while help is on.
    if (!pd.helpON && pd.isInBattle) BattleController::instance().saveBattle();
    // Stores the battle flag together with the display states, and that flag is what leads the
    // next login to the saved battle.
    saveDisplayType();
}

// Routes the back key; true means the key was dealt with and its default action is to be
// suppressed. The checks run by rank: tutorial, PVP help, the back action a screen has set, and
// last the fixed way back for each popup.
bool PlayerController::handleKeys(std::uint32_t keyCode) {
    if (!isActive || keyCode != rt::Keyboard::BACK) return false;
    auto& pd = PlayerData::instance();
    const std::string& pop = PopUpManager::instance().currPop;
    // The box's OK closes the app (its exit handler saves what is running).
    auto exitConfirm = [] {
        Quit_CP::instance().show(Message::instance().EXIT_CONFIRM, [] {
            if (auto* app = rt::Application::current()) app->quit();
        });
    };
    // During the tutorial the key leads to the exit question and to no other screen. On the summon
    // result it does nothing, yet is still taken.
    if (pd.helpON) {
        if (pop != PopUpType::SummonResult_POP) exitConfirm();
        return true;
    }
    // Leaving PVP in the middle of its help must close the help too, or it would stay open over
    // the home page.
    if (pd.PVPhelpON && (pop == PopUpType::PVPMain_POP || pop == PopUpType::PVPChooseRival_POP)) {
        HelpController::close();
        PopUpManager::goToHomePage();
        return true;
    }
    // An action set by the current screen wins over the fixed table below; an empty one falls
    // through to it.
    if (auto action = backFunc()) {
        action();
        return true;
    }
    if (pop == PopUpType::Game_Start_POP || pop == PopUpType::Home_Page_POP) {
        exitConfirm();
    } else if (pop == PopUpType::SocialMain_POP || pop == PopUpType::PVPMain_POP || pop == PopUpType::OtherMain_POP ||
               pop == PopUpType::Summon_POP || pop == PopUpType::ShopMain_POP || pop == PopUpType::PetManagement_POP) {
        PopUpManager::goToHomePage();
    } else if (pop == PopUpType::Map_POP) {
        // With getCurMap() at 1 the key goes one step back within the map controller; otherwise it
        // leaves for the home page.
        if (MapController::instance().getCurMap() == 1) MapController::instance().backStage();
        else PopUpManager::goToHomePage();
    } else if (pop == PopUpType::PetCompoundTarget_POP || pop == PopUpType::PetCompoundDetail_POP ||
               pop == PopUpType::PetCompoundMaterial_POP || pop == PopUpType::PetBag_POP ||
               pop == PopUpType::PetCollection_POP) {
        PopUpManager::mapToPet();
    } else if (pop == PopUpType::PVPChooseRival_POP) {
        PopUpManager::pvpMain();
    } else if (pop == PopUpType::Friend_add_POP) {
        PopUpManager::mapToSocialMain();
    } else if (pop == PopUpType::MercenaryMain_POP) {
        PopUpManager::goToMap();
    }
    // Popups without an entry above swallow the key as well, so it does not close the app from an
    // unlisted screen.
    return true;
}

// Ends the tutorial early: tears down the screens it may have in use, tells the server, and then
// logs in again to fetch the player's real state.
void PlayerController::skipNewbieTask() {
    auto& pd = PlayerData::instance();
    Connecting_CP::showConnecting();
    pd.isSkip = true;
    // The help listeners go before the controllers they may be attached to are destroyed.
    HelpController::instance().removeAllListener();
    // Read once before the teardown, so the check below and the arguments for the server use the
    // same step.
    const int step = pd.stepNO();
    if (step > 1) MapController::instance().reset();
    TeamMainController::destroy();
    PetManagementController::destroy();
    TeamController::destroy();
    BattleController::instance().destory();
    MercenaryMainController::destroy();
    SoundManager::instance().stopAllBGM();
    SoundManager::instance().playBGM(SoundType::bgmNoBattle);
    // Sends the previous step and the current one, with the previous held at 0 or above: step 5
    // sends 4 and 5, step 0 sends 0 and 0.
    WireValue::Array args{step > 0 ? step - 1 : 0, step};
    ServerInterfaceManager::instance().callDataServer("skipTutorial", std::move(args), [](const WireValue& r) {
        auto& p = PlayerData::instance();
        const bool bound = p.isbindAccount;
        // Chooses method and handler by the same rule as playerLoginRequest. The request holds
        // just the player login, so no tutorial reply comes back and the step is set by hand
        // below.
        const bool record = getDisplayType();
        std::string name = bound ? "playerLogin" : "quickPlayerLogin";
        if (!record) name += "NoRecord";
        ZRPCResultHandler handler = record ? ZRPCResultHandler(&PlayerController::loadPlayerData)
                                           : ZRPCResultHandler(&PlayerController::loadPlayerDataNoRecord);
        ServerInterfaceManager::instance().callLoginRequest({{name, playerLoginArgs(), {handler}}});
        // Set before startHelp, so that the help begins at step 8, the last step that
        // getTutorialStep counts as tutorial.
        p._stepNO = 8;
        HelpController::instance().startHelp();
        PopUpManager::goToMap(true);
        // These five values come from the reply to the skip call and are put in place before the
        // header is redrawn.
        p.setStamina(RowReader::int32(r[0]));
        p.staminaMax = RowReader::int32(r[1]);
        p.level = RowReader::int32(r[2]);
        p.setGold(RowReader::int32(r[3]));
        p.diamond = RowReader::int32(r[4]);
        refreshHeader();
    });
}

// Drops the session's singletons so that the next use of each builds it anew. The screen
// controllers go first and PlayerData after them, so the data still exists while they are torn
// down.
void PlayerController::destroyGame() {
    BattleController::instance().destory();
    MercenaryMainController::destroy();
    OthersMainController::destroy();
    PetManagementController::destroy();
    CompoundSecondController::destroy();
    CompoundEvolutionMainController::destroy();
    CompoundThirdController::destroy();
    SellMainController::destroy();
    BagMainController::destroy();
    EvolutionSecondController::destroy();
    CollectionMainController::destroy();
    PetListController::destroy();
    TeamMainController::destroy();
    TeamController::destroy();
    TeamSecondController::destroy();
    SocialMainController::destroy();
    FriendAddController::destroy();
    FriendListController::destroy();
    FriendConfirmController::destroy();
    PVPMainController::destroy();
    ShopMainController::destroy();
    RenameController::destroy();
    SummonController::destroy();
    BattleResultController::destroy();
    ShopGoldController::destroy();
    PlayerData::destroy();
    // The texts are dropped along with the components listed after them, so both are made again in
    // the language then chosen.
    Message::destory();
    ShowFriend_CP::destory();
    ShowPet_CP::destroy();
    Sort_CP::destroy();
    MessageBox_CP::destroy();
    Confirm_CP::destroy();
    BuyConfirm_CP::destory();
    PictureNews_POP::destory();
    PetGuide_POP::destroy();
    // The hub bar stays: its info strip reads its labels again at its next showing ...
    if (Common_POP::exists() && Common_POP::instance().commonInfo_CP) Common_POP::instance().commonInfo_CP->destroy();
    Connecting_CP::destroy();
    // ... and its home label is drawn again in the new language.
    if (Common_POP::exists()) Common_POP::instance().updateHomeBt();
}

}  // namespace velmora
