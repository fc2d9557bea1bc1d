#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "lib/net/rpc/ZRPCRequestObject.hpp"
#include "org/core/Singleton.hpp"

namespace velmora {

// The one back-key action slot behind PlayerController::backFunc().
class BackFuncSlot : public Singleton<BackFuncSlot> {
public:
    explicit BackFuncSlot(Token) {}
    std::function<void()> action;
};

// The pending values of the latest login request (see PlayerController::login()).
class LoginSession : public Singleton<LoginSession> {
public:
    explicit LoginSession(Token) {}
    bool quickLogin = false;   // the current login is by device identity
    std::string _loginName;    // the name given with the latest login (the Facebook name)
    std::string _password;     // always empty on the reached roads
    std::string _facebookID;   // the Facebook id of the latest Facebook login; kept for the run
};

// The session controller. This holds the device-store entries as JSON text, the game dictionaries
// with their device cache, the display states, the pet factory and the player-record setters.
class PlayerController : public Singleton<PlayerController> {
public:
    // Makes the (stopped) 60 s recovery timer and listens to the app's lifecycle and keys.
    explicit PlayerController(Token);
    ~PlayerController();

    // The back key's action for what is shown: set by screen transitions, and by dialogs and
    // overlay windows while they are up; empty when none. It lives beside the controller so it
    // exists before the controller is made at the end of start-up.
    static std::function<void()>& backFunc() { return BackFuncSlot::instance().action; }

    // Version of the dictionaries in memory; none until a road sets it.
    static inline std::optional<std::string> GameDicVersion;

    // ---- device store ----
    // Writes the object's JSON text (UTF-8) under the key, replacing an earlier value.
    static bool storeObj(const std::string& key, const nlohmann::json& value);
    // The stored text of the key, or none.
    static std::optional<std::string> readObj(const std::string& key);
    // `curLanguage` of the stored "language" entry; none when absent or unreadable.
    static std::optional<std::string> getCacheLanguage();
    // Whether a key survives a dictionary download: the saved battles, the account record, the
    // settings and the display records do; the dictionary cache and the picture cache do not.
    static bool keptOverDictionaryLoad(const std::string& key);

    // ---- dictionaries ----
    // "getVersion"; the device cache when its version and language match, else "getDict". The
    // callback runs once the dictionaries are in memory.
    static void getGameDict(std::function<void()> callback = {});
    static void saveGameDictToLocal();
    // The version text of a "getVersion" result: element 0 of a list, else the value itself.
    static std::string versionOf(const WireValue& result);
    // The local road for version v: true when the cache holds v and is installed (or already in memory).
    static bool loadGameDictFromLocal(const std::string& version);
    // Applies a "getDict" reply: removes the caches, replaces the dictionaries, writes the cache.
    static void applyDictionary(const WireValue& reply);

    // ---- display states ----
    static void saveDisplayType();
    static bool getDisplayType();
    static void setMapDisplayTypeByServer(const WireValue& rows);
    static void setPetDisplayTypeByServer(const WireValue& rows);
    static void setDisplayTypeByID(int id, int state);

    // ---- pets and record ----
    static void setPetInfoByServer(const WireValue& info);
    static std::shared_ptr<PetVO> addGeneratePetForOwn(const WireValue& row, bool isNew = true);
    // A pet from a 13-value owned-pet row, completed with its species' fields; null for no row.
    static std::shared_ptr<PetVO> generatePet(const WireValue& row);
    static void setMakeFriendDataByServer(const WireValue& data);
    static void setMagicSummonActivityDataByServer(const WireValue& data);
    // The 29-value player record, in order (each maximum before its clamped value).
    static void setPlayerDataByServer(const WireValue& row);
    // The player record's live team and world-map tree.
    static std::array<std::shared_ptr<PetVO>, 5>& getPetsForBattle() { return PlayerData::instance().petsForBattle; }
    static std::map<int, StageVO>& getStageData() { return PlayerData::instance().stageDic; }

    // ---- login road ----
    static LoginSession& login() { return LoginSession::instance(); }
    // Starts a login; the title always passes quick = true ("quickNewLogin").
    static void gameStart(bool quick, const std::string& name = {}, const std::string& password = {});
    // "faceIDLogin"; the reply goes to the handler, by default to loginIn.
    static void playerFBLogin(const std::string& fbId, const std::string& name, const std::string& email,
                              ZRPCResultHandler handler = {});
    // "acccountRegist" (a Facebook name is pending) or "quickRegist", then the first-pet screen.
    static void registUserAccount();
    // The login batch with "playerLogin"/"playerLoginNoRecord"; guestLogin with the quick calls.
    static void playerLogin();
    static void guestLogin();
    // Writes "VelmoraAccountInfo" when a login name is set.
    static void saveIDAndPass();
    // Applies the 10-slot creation reply of a new player.
    static void createPlayerData(const WireValue& reply);
    // Reply steps, public for the skip and for tests.
    static void loginIn(const WireValue& reply);
    static void loadPlayerData(const WireValue& reply);
    static void loadPlayerDataNoRecord(const WireValue& reply);
    static void getTutorialStep(const WireValue& reply);
    // appID + "::" + appVersion.
    static std::string clientTag();
    // The language argument of the player-login calls: "2" for Japanese, else "1".
    static std::string languageType();
    // Whether a saved battle of the player is in the device store.
    static bool hasSavedBattle();

    // ---- session lifecycle ----
    void startRecover();
    void stopRecover();
    bool recoverRunning() const;
    // One recovery tick (public for tests; the timer runs it every 60 s).
    void onRecoverTick();
    void onActivate();
    void onDeactivate();
    void onExiting();
    // The back key. Returns whether the key was taken (the system's default prevented).
    bool handleKeys(std::uint32_t keyCode);
    static void destroyGame();
    static void skipNewbieTask();
    bool isActive = true;
    bool isDoDeactive = false;

    // The answer of "tutorialPetBattlePostion": the pets and team again, the team screens rebuilt.
    void updatePetTeam(const WireValue& info);

private:
    // Adds whole periods of `period` seconds since `recoverMs` to an energy (see onRecoverTick).
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace velmora
