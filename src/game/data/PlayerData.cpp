/*
 * Holds the player's state: login and device identity, counters, owned pets, the pet collection,
 * world map lookups and tutorial progress. The indexes for collection, areas and maps are
 * optionals, built from the main data on the first query and unset when resetDic drops that data.
 * Owned pets instead have their list and index updated together. Device answers are cached outside
 * the instance, and a tutorial step is first reported to the server, whose reply triggers the
 * follow-up.
 */
#include "game/data/PlayerData.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/controller/PlayerController.hpp"
#include "native/OstrelGamesKitDeviceInfo.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"

namespace velmora {
namespace {

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, and a plain char can be negative.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The kept device identity (the first usable answer of each property).
struct DeviceIdentity {
    std::string type, version, uid, udid, mac;
};
// Created on first use. The static initialiser makes the registration happen once and hands the
// registry a function that empties the identity.
DeviceIdentity& device() {
    static DeviceIdentity d;
    [[maybe_unused]] static const bool registered =
        rt::WorldRegistry::add(&d, "PlayerData device identity", rt::WorldRegistry::Kind::Keep, [] { d = {}; });
    return d;
}

// A kit answer, "" when the kit does not know it or fails.
template <class F>
std::string usable(F&& ask) {
    try {
        std::string v = ask();
        return OstrelGamesKitDeviceInfo::missing(v) ? std::string() : v;
    } catch (const std::exception& e) {
        rt::logWarn("player", std::string("device kit failed: ") + e.what());
        return {};
    }
}

}  // namespace

PlayerData::PlayerData(Token) {}

// Clears the static identity and the cached device answers, so the next device getter asks the kit
// again; members of the instance are left alone.
void PlayerData::resetStatics() {
    appID.clear();
    UID.clear();
    key.clear();
    accountID.clear();
    securitykey.clear();
    idArr = {"-1", "-1", "-1"};
    device() = {};
}

// ---------------------------------------------------------------- device identity

std::string PlayerData::DeviceType() {
    auto& d = device();
    if (d.type.empty()) {
        std::string v = usable(OstrelGamesKitDeviceInfo::getDeviceType);
        // The fallback is cached as well, so after one unusable answer the kit is not asked again
        // until the identity is emptied.
        d.type = v.empty() ? "ipad" : lower(v);
    }
    return d.type;
}

std::string PlayerData::DeviceVersion() {
    auto& d = device();
    if (d.version.empty()) {
        std::string v = usable(OstrelGamesKitDeviceInfo::getDeviceVersion);
        d.version = v.empty() ? "ios 5.0.1" : lower(v);
    }
    return d.version;
}

std::string PlayerData::DeviceUID() {
    // The kit's per-install id keeps installs apart; the configured debug id is only the
    // fallback of a device whose kit knows none.
    auto& d = device();
    if (d.uid.empty()) {
        d.uid = usable(OstrelGamesKitDeviceInfo::getUUID2);
        // Without a GlobalManager the id stays empty, and the next call tries both sources again.
        if (d.uid.empty() && GlobalManager::exists()) d.uid = GlobalManager::instance().debugDevice;
    }
    return d.uid;
}

std::string PlayerData::UDID() {
    auto& d = device();
    if (d.udid.empty()) d.udid = usable(OstrelGamesKitDeviceInfo::getUDID);
    return d.udid;
}

std::string PlayerData::MAC() {
    auto& d = device();
    if (d.mac.empty()) d.mac = usable(OstrelGamesKitDeviceInfo::getMAC);
    return d.mac;
}

// The kit asks these afresh each time; nothing to keep while they are empty.
std::string PlayerData::ADID() { return usable(OstrelGamesKitDeviceInfo::getADID); }
std::string PlayerData::IP() { return usable(OstrelGamesKitDeviceInfo::getIP); }

// ---------------------------------------------------------------- guarded values

void PlayerData::setStamina(int v) { m_stamina = std::clamp(v, 0, std::max(0, staminaMax)); }
// The inner max keeps the upper bound from falling below 0, for which std::clamp is undefined.
// With a maximum of 5, 8 becomes 5 and -1 becomes 0; with a maximum of 0 every value becomes 0, so
// the maximum has to be set first.
void PlayerData::setPvpStamina(int v) { m_pvpStamina = std::clamp(v, 0, std::max(0, pvpStaminaMax)); }

// The count is stored before the hook runs, so the hook can already read the new value.
void PlayerData::setPetsNew(int v) {
    m_petsNew = v;
    if (checkNewPets) checkNewPets();
}

void PlayerData::setUserFriendInvitedCount(int v) {
    m_userFriendInvitedCount = v;
    if (checkFriends) checkFriends();
}

void PlayerData::setUserFriendNewCount(int v) {
    m_userFriendNewCount = v;
    if (checkFriends) checkFriends();
}

// True when a reward's friend threshold is reached but not yet among the claimed ones. With
// makeFriendsNum 12, rewards at 5, 10 and 20 and only 5 claimed, 5 is passed over and 10 gives
// true.
bool PlayerData::hasFriendGift() const {
    for (const auto& m : makeFriendsReward) {
        if (m.friendNum > makeFriendsNum) continue;
        if (std::find(hasMakeFriendsReward.begin(), hasMakeFriendsReward.end(), m.friendNum) ==
            hasMakeFriendsReward.end())
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- pets

int PlayerData::ATK() const {
    long long sum = 0;
    for (const auto& p : petsForBattle)
        if (p) sum += p->atkCurrent;
    // The result is the square root of summed attack times level, rounded down: attacks of 100 and
    // 60 at level 10 give sqrt(1600) = 40. A product of zero or less gives 0, which keeps a
    // negative out of sqrt.
    double v = static_cast<double>(sum) * level;
    return v > 0 ? static_cast<int>(std::sqrt(v)) : 0;
}

// A UID already owned is ignored, so the first record stays and the list holds no second entry for
// it.
void PlayerData::addPetOwn(const std::shared_ptr<PetVO>& pet) {
    if (!pet || m_petsOwnIndex.count(pet->UID())) return;
    m_petsOwn.push_back(pet);
    m_petsOwnIndex.emplace(pet->UID(), pet);
}

void PlayerData::removePetOwnByUid(const std::string& uid) {
    auto it = m_petsOwnIndex.find(uid);
    if (it == m_petsOwnIndex.end()) return;
    auto pet = it->second;
    // A pet still marked new takes its share of the count with it. This goes through the setter,
    // so the hook runs while the pet is still in the list and index.
    if (pet->newPet) setPetsNew(m_petsNew - 1);
    m_petsOwnIndex.erase(it);
    std::erase(m_petsOwn, pet);
}

std::shared_ptr<PetVO> PlayerData::getPetOwnBuUid(const std::string& uid) const {
    auto it = m_petsOwnIndex.find(uid);
    return it == m_petsOwnIndex.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<PetVO>> PlayerData::petsInCollection() const {
    return m_collection ? *m_collection : std::vector<std::shared_ptr<PetVO>>{};
}

// An empty list counts as set too, so a later one is refused until resetDic. Dropping the index
// makes the next getPetVOById build it from this list.
void PlayerData::setPetsInCollection(const std::vector<std::shared_ptr<PetVO>>& pets) {
    if (m_collection) return;
    m_collection = pets;
    m_collectionIndex.reset();
}

void PlayerData::addPetVOForCollectionDic(const std::shared_ptr<PetVO>& pet) {
    // If either the list or the index is unset, both start again empty, so they describe the same
    // pets from here on.
    if (!m_collectionIndex || !m_collection) {
        m_collectionIndex.emplace();
        m_collection.emplace();
    }
    if (!pet || m_collectionIndex->count(pet->id)) return;
    m_collectionIndex->emplace(pet->id, pet);
    m_collection->push_back(pet);
}

std::shared_ptr<PetVO> PlayerData::getPetVOById(int id) {
    if (!m_collectionIndex) registeredPetMap();
    auto it = m_collectionIndex->find(id);
    return it == m_collectionIndex->end() ? nullptr : it->second;
}

void PlayerData::registeredPetMap() {
    m_collectionIndex.emplace();
    // The index is already set at this point, so a lookup without a collection finds nothing
    // instead of dereferencing an unset optional.
    if (!m_collection) return;
    for (const auto& p : *m_collection)
        if (p) m_collectionIndex->emplace(p->id, p);
}

// ---------------------------------------------------------------- world map

void PlayerData::registeredStageMap() {
    // Both indexes hold raw pointers into the nested maps of stageDic. Inserting other entries
    // leaves std::map elements where they are, but erasing a stage or area leaves its pointers
    // dangling, so the indexes must be dropped together with stageDic.
    m_areaIndex.emplace();
    m_mapIndex.emplace();
    for (auto& [sid, stage] : stageDic)
        for (auto& [aid, area] : stage.areaDic) {
            (*m_areaIndex)[aid] = &area;
            for (auto& [mid, map] : area.mapDic) (*m_mapIndex)[mid] = &map;
        }
}

AreaVO* PlayerData::getAreaVOById(int id) {
    if (!m_areaIndex) registeredStageMap();
    auto it = m_areaIndex->find(id);
    return it == m_areaIndex->end() ? nullptr : it->second;
}

MapVO* PlayerData::getMapVOById(int id) {
    if (!m_mapIndex) registeredStageMap();
    auto it = m_mapIndex->find(id);
    return it == m_mapIndex->end() ? nullptr : it->second;
}

void PlayerData::addAreaVOForDic(AreaVO* area) {
    if (!area) return;
    // An index begun here counts as built, so getAreaVOById does not fill it from stageDic. The
    // area is not owned and must outlive its entry.
    if (!m_areaIndex) m_areaIndex.emplace();
    (*m_areaIndex)[area->id] = area;
}

void PlayerData::addMapVOForDic(MapVO* map) {
    if (!map) return;
    if (!m_mapIndex) m_mapIndex.emplace();
    (*m_mapIndex)[map->id] = map;
}

// ---------------------------------------------------------------- tutorial

void PlayerData::setStepNO(int v) {
    if (v > 9) return;
    // Saved before the change because the report carries both steps: going from 3 to 4 sends {3,
    // 4}.
    const int old = _stepNO;
    _stepNO = v;
    helpON = false;
    PVPhelpON = false;
    // Help is on for steps 1 to 8; step 9 and values below 1 leave it off.
    if (v >= 1 && v <= 8) helpON = true;
    ServerInterfaceManager::instance().callDataServer("finishTutorial", {old, v}, [](const WireValue&) {
        // The step may have moved on since the report was sent: act on the current one.
        auto& self = PlayerData::instance();
        if (self.helpON && self._stepNO == 4) {
            AbcDispatcher::dispatchEvent(ComController_org::instance().Help_Return_COM);
        } else if (self._stepNO == 9) {
            // Step 9 takes a second round trip: the battle positions the server returns are handed
            // to updatePetTeam.
            ServerInterfaceManager::instance().callDataServer(
                "tutorialPetBattlePostion", {},
                [](const WireValue& info) { PlayerController::instance().updatePetTeam(info); });
        }
    });
}

// ---------------------------------------------------------------- Facebook photos

bool PlayerData::isShowFBImg() {
    // -1 means no choice is known yet. A stored number 0 or text "0" turns photos off, another
    // number or text turns them on. Without a usable value the state stays -1, which counts as
    // shown and makes the next call read the store again.
    if (m_showFBImg == -1) {
        if (auto text = PlayerController::readObj("globalShowFBImg")) {
            auto j = nlohmann::json::parse(*text, nullptr, false);
            if (j.is_object() && j.contains("isShow")) {
                const auto& v = j["isShow"];
                if (v.is_number())
                    m_showFBImg = v.get<int>() != 0 ? 1 : 0;
                else if (v.is_string())
                    m_showFBImg = v.get<std::string>() == "0" ? 0 : 1;
            }
        }
    }
    return m_showFBImg != 0;
}

void PlayerData::setIsShowFBImg(bool show) {
    const int state = show ? 1 : 0;
    // Compared with the raw state, so from -1 either choice is stored, even true, which
    // isShowFBImg may already report.
    if (state == m_showFBImg) return;
    (void)PlayerController::storeObj("globalShowFBImg", nlohmann::json{{"isShow", show ? "1" : "0"}});
    m_showFBImg = state;
}

std::string PlayerData::getFBUrlByID(const std::string& id) {
    return std::string(FB_GRAPH_HOST) + "/" + id + "/picture?width=72&height=72";
}

// ---------------------------------------------------------------- resets

void PlayerData::resetAccountFlags() {
    isDoubleGift = false;
    canSummon = false;
    accumulateDay = 0;
    lastSummonTime = 0;
    magicSummonNum = 0;
    magicSummonActivityON = false;
    hasBindGift = false;
    isbindAccount = false;
    isRealAccount = false;
    pvpHasGift = false;
    isSkip = false;
    totalExp = 0;
    makeFriendsNum = 0;
    hasMakeFriendsReward.clear();
    // These counts are written directly, not through their setters, so no hook runs in the middle
    // of a reset.
    m_petsNew = 0;
    m_userFriendInvitedCount = 0;
    m_userFriendNewCount = 0;
}

// Clears identity, account flags, dictionaries and owned pets; the cached device answers, the
// tutorial step and the photo choice are not touched.
void PlayerData::reset() {
    idArr = {"-1", "-1", "-1"};
    name.clear();
    appID.clear();
    key.clear();
    UID.clear();
    accountID.clear();
    securitykey.clear();
    mercenary = std::make_shared<FriendVO>();
    resetAccountFlags();
    resetDic();
    resetPetOwn();
}

void PlayerData::resetDic() {
    // Unset, not just emptied: setPetsInCollection accepts a list again and the next lookup
    // rebuilds its index. The area and map indexes must go too, as they point into stageDic.
    m_collection.reset();
    m_collectionIndex.reset();
    m_areaIndex.reset();
    m_mapIndex.reset();
    makeFriendsReward.clear();
    stageDic.clear();
    skillDic.clear();
    lskillDic.clear();
}

void PlayerData::resetPetOwn() {
    m_petsOwn.clear();
    m_petsOwnIndex.clear();
    petsForBattle = {};
    petLeader.reset();
}

void PlayerData::destroy() {
    // Tested first so that a teardown without a player does not reach instance().
    if (!exists()) return;
    auto& self = instance();
    self.m_petsOwnIndex.clear();
    if (self.m_collection) self.m_collection->clear();
}

}  // namespace velmora
