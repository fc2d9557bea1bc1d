#pragma once
// Accounts, players, owned pets and display states in the database. Every query is a prepared
// statement with bound values. Callers hold the service lock and an open transaction.
#include "Content.hpp"
#include "Database.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora::server {

struct Account {
    std::int64_t id = 0;
    std::string securityKey;
    std::string deviceUid;
    std::string facebookId;
    std::string loginName;
    bool isReal = false;
    bool isBound = false;
    bool hasBindGift = false;
};

struct PlayerRow {
    std::string uid;
    std::int64_t accountId = 0;
    std::string name;
    int sex = 0, platform = 0, staminaMax = 0, friendMax = 0, stamina = 0;
    std::int64_t registerTime = 0, totalTime = 0, exitTime = 0;
    int level = 1, expCurrent = 0, expRequire = 0, friendPoint = 0;
    int battleCurrentId = 1, areaCurrentId = 1, mapCurrentId = 1;
    int gold = 0, diamond = 0, pvpStaminaMax = 0, pvpStamina = 0, pvpRanking = 0, pvpWinNum = 0, pvpHasGift = 0;
    std::int64_t pvpStaminaRecover = 0, staminaRecover = 0;
    std::string specialGiftIds;
    int pvpNeedEnergy = 1, magicActivityNum = 7, bagSizeMax = 30, tutorialStep = 0;
    std::int64_t lastSummonTime = 0;
    int accumulateDay = 0, magicSummonNum = 0, magicActivityOn = 1, friendsMade = 0;
    std::int64_t signMask = 0, claimMask = 0;
    std::string languageType = "1";
    bool isNpc = false;
    std::int64_t rowId = 0;  // the table's row number, when read or made here (saves find the row by it)
};

struct PetRow {
    std::string uid;
    std::string owner;
    int kind = 0, level = 1, exp = 0, expTotal = 0, atk = 0, hp = 0, heal = 0;
    int highlighted = 0, skillLv = 1, lskillLv = 1, position = -1;
};

// Current stats of a pet of this kind at this level: basic + growth x (level - 1), whole numbers.
PetRow petStats(const PetKind& kind, int level);

class PlayerStore {
public:
    // Security keys are kept sealed with `sealKey` (the server's key file) and opened on reading.
    PlayerStore(Database& db, const Content& content, const std::vector<std::uint8_t>& sealKey)
        : m_db(db), m_content(content), m_sealKey(sealKey) {}
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    // For the store of the one connection that makes every change (the writer's): player rows read
    // stay known from batch to batch, kept as the database holds them by this store's own writes,
    // and dropped at any other change of the players table on the connection and at every rollback,
    // so reading a known row takes no query. The next pet row number is kept the same way.
    void keepRowsAcrossBatches();

    // Seals the security keys still stored in the clear (databases written before keys were sealed).
    int sealClearKeys();

    std::optional<Account> accountById(std::int64_t id);
    std::optional<Account> accountByDevice(const std::string& deviceUid);
    std::optional<Account> accountByFacebook(const std::string& facebookId);
    Account createAccount(const std::string& deviceUid, const std::string& deviceType, const std::string& clientTag,
                          bool isReal, const std::string& facebookId, const std::string& loginName, std::int64_t nowMs);
    // True when the account exists and its security key matches (compared in constant time).
    std::optional<Account> checkAccount(const std::string& accountId, const std::string& securityKey);
    void setClientTag(std::int64_t accountId, const std::string& tag);

    std::optional<PlayerRow> playerByUid(const std::string& uid);
    std::optional<PlayerRow> playerByAccount(std::int64_t accountId);
    bool nameTaken(const std::string& name);
    // A new player with the content's start state and one pet of `firstKind` as team leader.
    PlayerRow createPlayer(std::int64_t accountId, const std::string& name, int sex, int firstKind, std::int64_t nowMs);
    // Writes the row's changeable columns; for a row read (or saved) since forgetRows(), only those
    // that differ from it, and nothing when none does.
    void savePlayer(const PlayerRow& p);
    // Forgets the rows read and saved so far: called after every rollback, so a save compares only
    // with what the database holds.
    void forgetRows();
    // A batch starts: its saves compare with the rows it reads from now on.
    void startBatch();
    // Last seen: the player's exit time set to now, unless the row read in this batch already holds a
    // time less than a second old.
    void touch(const std::string& uid, std::int64_t nowMs);
    void setLanguageType(const std::string& uid, const std::string& type);

    std::vector<PetRow> pets(const std::string& owner);
    std::optional<PetRow> pet(const std::string& owner, const std::string& petUid);
    PetRow addPet(const std::string& owner, int kind, int level, int position);
    void savePet(const PetRow& pet);
    // Leader pet (slot 0) of a player, when there is one.
    std::optional<PetRow> leader(const std::string& owner);

    // Display states: species 1 seen / 2 owned (never lowered here), maps 1 open / 2 cleared. A
    // state already as high is left as it is (its row is not written again).
    void raiseSpecies(const std::string& owner, int kind, int state);
    std::vector<std::pair<int, int>> speciesStates(const std::string& owner);
    void raiseMap(const std::string& owner, int mapId, int state);
    std::vector<std::pair<int, int>> mapStates(const std::string& owner);

    int pendingInvitations(const std::string& uid);
    std::vector<int> claimedMilestones(const std::string& uid);

    // Inserts the content's NPC players (with their teams) that the database does not hold yet.
    void seedNpcs(std::int64_t nowMs);

private:
    PlayerRow readPlayer(SQLite::Statement& st);
    PetRow readPet(SQLite::Statement& st);
    std::optional<PlayerRow> readOnePlayer(SQLite::Statement& st);
    static void onUpdate(void* self, int op, const char* database, const char* table, long long rowid);
    static void onRollback(void* self);
    // Set around this store's own writes, whose effect on the kept rows it applies itself.
    struct OwnWrite {
        explicit OwnWrite(PlayerStore& s) : store(s), before(s.m_ownWrite) { store.m_ownWrite = true; }
        ~OwnWrite() { store.m_ownWrite = before; }
        OwnWrite(const OwnWrite&) = delete;
        OwnWrite& operator=(const OwnWrite&) = delete;
        PlayerStore& store;
        bool before;
    };

    Database& m_db;
    const Content& m_content;
    const std::vector<std::uint8_t>& m_sealKey;
    std::unordered_map<std::string, PlayerRow> m_known;  // by uid: rows as the database holds them
    // With keepRowsAcrossBatches(): rows as the database holds them, whatever batch read them.
    bool m_keep = false;
    bool m_ownWrite = false;
    std::unordered_map<std::string, PlayerRow> m_rows;
    std::optional<std::int64_t> m_nextPetId;
};

}  // namespace velmora::server
