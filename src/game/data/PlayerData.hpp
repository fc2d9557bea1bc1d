#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/vo/FriendVO.hpp"
#include "game/data/vo/LSkillVO.hpp"
#include "game/data/vo/MakeFriendRewardVO.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/data/vo/SkillVO.hpp"
#include "game/data/vo/StageVO.hpp"
#include "org/core/Singleton.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// The one model of the logged-in player: session ids and the request head, the device identity,
// the player record with its guarded values, the owned pets and the team, the game dictionaries
// with their indexes, the tutorial step, the summon flags and the Facebook-photo setting.
//
// The session ids and the device identity are class-wide: they are read before the record is
// created and reset() (title screen) clears the session ids only.
class PlayerData : public Singleton<PlayerData>, public IVO {
public:
    explicit PlayerData(Token);

    // ---- session (class-wide) ----
    static inline std::string appID;
    static inline std::string UID;  // "-1": the account has no character yet
    static inline std::string key;
    static inline std::string accountID;  // "-1": no account yet
    static inline std::string securitykey;
    // The request head written before every batch: [appID, UID, key], "-1" each before login.
    static inline std::array<std::string, 3> idArr{"-1", "-1", "-1"};
    // Puts the session ids and the kept device identity back to their start values (tests, teardown).
    static void resetStatics();

    // ---- device identity (class-wide; "null" and "" from the kit count as missing) ----
    static std::string DeviceType();     // lower-cased; "ipad" when missing; kept once read
    static std::string DeviceVersion();  // lower-cased; "ios 5.0.1" when missing; kept once read
    static std::string DeviceUID();      // the kit's per-install id, else the configured debug id
    static std::string UDID();
    static std::string ADID();
    static std::string IP();
    static std::string MAC();

    // Ids in specialGiftIDS that mark the double-daily-summon grant (shared with the server).
    static inline const std::vector<std::string> DOUBLE_GIFT_IDS{"1"};
    // Host of the public profile pictures of the social network.
    static constexpr const char* FB_GRAPH_HOST = "https://graph.velmora.invalid";

    // ---- account and session ----
    std::string loginName;
    std::string password;
    std::string loginID;
    bool idSaved = true;
    std::string IDFaceBook;
    bool hasBindGift = false;
    bool isbindAccount = false;
    bool isRealAccount = false;
    int sex = 0;
    int _petSelected = 0;
    std::string name;

    // ---- the player record ----
    int platform = 0;
    int staminaMax = 0;
    double registertime = 0;
    double totalTime = 0;
    double exitTime = 0;  // ms
    int level = 0;
    int expRequire = 0;
    int friendPoint = 0;
    int battleCurrentID = 0;
    int areaCurrentID = 0;
    int mapCurrentID = 0;
    int diamond = 0;
    int pvpStaminaMax = 0;
    int pvpRanking = 0;
    int pvpWinNum = 0;
    bool pvpHasGift = false;
    double pvpStaminaRecover = 0;  // ms of the last arena energy point
    double staminaRecover = 0;     // ms of the last stamina point
    std::string specialGiftIDS;
    int pvpNeedEnergy = 0;
    int totalExp = 0;
    int pvpOldRanking = 0;

    // Clamped to 0 .. staminaMax at the write.
    int stamina() const { return m_stamina; }
    void setStamina(int v);
    // Clamped to 0 .. pvpStaminaMax at the write.
    int pvpStamina() const { return m_pvpStamina; }
    void setPvpStamina(int v);
    // A negative write stores 0.
    int gold() const { return m_gold; }
    void setGold(int v) { m_gold = v < 0 ? 0 : v; }
    // A negative write is ignored.
    int expCurrent() const { return m_expCurrent; }
    void setExpCurrent(int v) {
        if (v >= 0) m_expCurrent = v;
    }

    // ---- pets and team ----
    std::array<std::shared_ptr<PetVO>, 5> petsForBattle{};  // slot 0 the leader
    std::shared_ptr<PetVO> petLeader;
    int bagSizeMax = 30;
    int petsNew() const { return m_petsNew; }
    // Stores the count and asks the hub bar to redraw its new-pet badge.
    void setPetsNew(int v);

    // Team power: int(sqrt(sum of atkCurrent over the team x level)).
    int ATK() const;
    int bagTotal() const { return static_cast<int>(m_petsOwn.size()); }
    // A copy of the owned pets, in arrival order.
    std::vector<std::shared_ptr<PetVO>> petsOwn() const { return m_petsOwn; }
    // Ignored when that UID is owned already.
    void addPetOwn(const std::shared_ptr<PetVO>& pet);
    void removePetOwnByUid(const std::string& uid);
    std::shared_ptr<PetVO> getPetOwnBuUid(const std::string& uid) const;

    // ---- species collection ----
    // A copy; empty while none is set.
    std::vector<std::shared_ptr<PetVO>> petsInCollection() const;
    // Taken (as a copy) only while no collection is set.
    void setPetsInCollection(const std::vector<std::shared_ptr<PetVO>>& pets);
    bool hasCollection() const { return m_collection.has_value(); }
    void addPetVOForCollectionDic(const std::shared_ptr<PetVO>& pet);
    std::shared_ptr<PetVO> getPetVOById(int id);
    void registeredPetMap();

    // ---- world map tree and skills ----
    std::map<int, StageVO> stageDic;
    std::map<int, SkillVO> skillDic;
    std::map<int, LSkillVO> lskillDic;
    // By id; when that index is missing both are rebuilt from stageDic first. The pointers stay
    // valid until stageDic loses the entry or the dictionaries are reset.
    AreaVO* getAreaVOById(int id);
    MapVO* getMapVOById(int id);
    void addAreaVOForDic(AreaVO* area);
    void addMapVOForDic(MapVO* map);
    void registeredStageMap();

    // ---- friends ----
    std::vector<MakeFriendRewardVO> makeFriendsReward;  // ascending by friendNum
    int makeFriendsNum = 0;
    std::vector<int> hasMakeFriendsReward;
    int userFriendInvitedCount() const { return m_userFriendInvitedCount; }
    int userFriendNewCount() const { return m_userFriendNewCount; }
    void setUserFriendInvitedCount(int v);
    void setUserFriendNewCount(int v);
    bool hasFriendGift() const;
    // The friend or other player whose pet is lent for the next stage battle.
    std::shared_ptr<FriendVO> mercenary = std::make_shared<FriendVO>();

    // Hub bar badge redraws, set by the hub bar once it is set up (none before).
    std::function<void()> checkNewPets;
    std::function<void()> checkFriends;

    // ---- summons ----
    bool canSummon = false;
    bool isDoubleGift = false;
    int accumulateDay = 0;
    double lastSummonTime = 0;  // ms
    int magicSummonNum = 0;
    bool magicSummonActivityON = false;

    // ---- tutorial ----
    int _stepNO = 1;  // the raw step, written without a report
    bool helpON = false;
    bool PVPhelpON = false;
    bool isSkip = false;
    bool isInBattle = false;
    int stepNO() const { return _stepNO; }
    // Values above 9 are ignored. Otherwise stores the step, sets helpON for 1..8 and reports
    // "finishTutorial" [old, new]; on its answer step 4 in the tutorial raises Help_Return_COM and
    // step 9 asks for the team ("tutorialPetBattlePostion").
    void setStepNO(int v);

    // ---- Facebook photos ----
    // True unless the stored setting says hide; read from "globalShowFBImg" until found.
    bool isShowFBImg();
    // Writes {"isShow":"0"|"1"} when the setting changes.
    void setIsShowFBImg(bool show);
    static std::string getFBUrlByID(const std::string& id);

    // Puts the per-account flags and counters back to their start values, so a player who logs
    // in after another one in the same run inherits none of them (reset() runs it).
    void resetAccountFlags();

    // Title screen: session ids and head back to start, name "", a new empty mercenary, the
    // dictionaries and the owned pets dropped.
    void reset();
    void resetDic();
    void resetPetOwn();
    // Language switch: empties the owned-pet UID index and the species list; the record itself
    // stays (this hides the singleton's own destroy: the record lives for the whole run).
    static void destroy();

private:
    int m_stamina = 0;
    int m_pvpStamina = 0;
    int m_gold = 0;
    int m_expCurrent = 0;
    int m_petsNew = 0;
    int m_userFriendInvitedCount = 0;
    int m_userFriendNewCount = 0;
    int m_showFBImg = -1;
    std::vector<std::shared_ptr<PetVO>> m_petsOwn;
    std::map<std::string, std::shared_ptr<PetVO>> m_petsOwnIndex;
    std::optional<std::vector<std::shared_ptr<PetVO>>> m_collection;
    std::optional<std::map<int, std::shared_ptr<PetVO>>> m_collectionIndex;
    std::optional<std::map<int, AreaVO*>> m_areaIndex;
    std::optional<std::map<int, MapVO*>> m_mapIndex;
};

}  // namespace velmora
