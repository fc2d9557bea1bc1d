#pragma once
// The game content the stand-in server serves: read once at start from server/content/*.json
// (ContentReader), checked as a whole (ContentChecks); read-only afterwards, so call handlers share it
// between threads freely. This file holds the data and its lookups.
#include <cstdint>
#include <filesystem>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::server {

// A text in the two languages of the game.
struct LocalText {
    std::string en;
    std::string jp;
    const std::string& get(bool japanese) const { return japanese ? jp : en; }
};

struct Drop {
    int type = 0;  // 1 coins, 3 egg; anything else: no drop
    int value = 0; // coins, or the egg's pet kind
    double rate = 0.0;
};

struct MonsterDef {
    int kind = 0;
    int element = 0;
    int hp = 0;
    int atk = 0;
    int def = 0;
    int cd = 1;
    int coin = 0;
    Drop drop;
};

struct MapDef {
    int id = 0;
    int areaId = 0;
    int stageId = 0;
    LocalText name;
    std::string background;
    std::string music;
    int staminaCost = 0;
    bool instance = false;
    std::string levelicon;
    bool isVerify = false;
    std::int64_t startTime = -1;
    std::int64_t endTime = -1;
    int intervalTime = -1;   // hours
    int continueTime = -1;   // hours
    int nextMapID = -1;
    std::string colorType;
    std::string dropStartTime;
    std::string dropEndTime;
    int droprate = 1;
    std::string storyID;
    int experience = 0;
    int coins = 0;
    int firstClearGems = 0;
    std::vector<std::vector<MonsterDef>> bouts;
};

struct AreaDef {
    int id = 0;
    int stageId = 0;
    LocalText name;
    std::string resname;
    std::string levelicon;
    int x = 0, y = 0, stageX = -600, stageY = -500, direction = 0;
    int arrowX = 300, arrowY = 60, bannerX = 225, bannerY = 250;
    int nextAreaID = -1;
    std::vector<MapDef> maps;
};

struct StageDef {
    int id = 0;
    LocalText name;
    std::string resname;
    int nextStageID = -1;
    std::vector<AreaDef> areas;
};

struct SkillDef {
    int id = 0;
    LocalText name;
    LocalText description;
    int initLevel = 1, levelMax = 1, cd = 1, overlap = 0, useMore = 0;
    std::string skillFun;
    int type = 1, addition = 0;
};

struct LeaderSkillDef {
    int id = 0;
    LocalText name;
    LocalText description;
    int overlap = 0;
    std::string skillFun;
    int element = -1;
    int type = 1;
};

struct PetKind {
    int id = 0;
    LocalText name;
    LocalText petDesc;
    int element = 0, categoryType = 0, rare = 1, star = 1, evoLV = 1, evoTo = -1, lvMax = 1, upgradeType = 1, cost = 1;
    int hpBasic = 1;
    double hpInc = 0;
    int atkBasic = 1;
    double atkInc = 0;
    int healBasic = 1;
    double healInc = 0;
    int skillId = 0, lskillId = -1;
    std::vector<int> evoMaterials;  // always five, -1 for an empty slot
    int expOut = -1, coinOut = 0;
    std::string background;
    int evalutionCost = 0;
    std::string eggStyle;
    int maxStars = 1;
};

struct PlayerLevel {
    int level = 1;
    int expRequire = 0;
    int staminaMax = 0;
    int friendMax = 0;
};

struct StartState {
    int level = 1, stamina = 20, gold = 0, diamond = 0, friendPoint = 0, bagSizeMax = 30;
    int pvpStaminaMax = 5, pvpNeedEnergy = 1, magicSummonActivityNum = 7, firstPetLevel = 1;
    std::vector<int> firstPets;
};

struct SummonEntry {
    int kind = 0;
    int weight = 0;
};

struct SummonPool {
    int cost = 0;
    int level = 1;
    std::vector<SummonEntry> pool;
};

struct ArenaPrize {
    int ranking = -1;
    int gold = 0, diamond = 0;
    std::vector<std::pair<int, int>> pets;  // kind, count (at most four)
};

struct ArenaSeason {
    int actId = 1, actType = 1;
    std::int64_t startTime = -1, endTime = -1;
    int continuedTime = 0, intervalTime = 0, costDiamondCount = 0;
};

struct FriendMilestone {
    int friendNum = 0;
    std::vector<int> petIds;  // one kind, or a choice of kinds
    bool list = false;        // sent as a list of kinds rather than one kind
};

struct NewsItem {
    int petID = 0;
    std::string imgUrl;
    std::uint32_t bgColor = 0;
    LocalText newsData;
    std::string url;
    int type = 1;
};

struct Banner {
    std::string imgUrl;
    std::string version;
    std::string response;
};

struct NpcPet {
    int kind = 0;
    int level = 1;
    int position = 0;
};

struct NpcPlayer {
    std::string uid;
    std::string name;
    int sex = 0;
    int level = 1;
    int arenaRanking = 0;
    int arenaWins = 0;
    std::vector<NpcPet> team;
};

struct Notice {
    std::string id;
    int type = 1;
    LocalText content;
    std::int64_t time = 0;
};

// Prices and rewards the data-endpoint calls apply: shop prices and bag limits (player.json "shop"),
// arena win rewards (arena.json), friend-point awards (social.json) and notices (news.json).
struct GameRules {
    int staminaRefillGems = 0;
    int bagExtendGems = 0;
    int bagExtendSlots = 0;
    int bagSizeLimit = 0;
    int reliveGems = 0;
    std::vector<std::pair<int, int>> goldTiles;  // gems, gold
    int arenaWinCoins = 0;
    int arenaWinExperience = 0;
    int arenaEnergyBonus = 0;
    int friendPointsPerMercenary = 0;
    int friendPointsForLending = 0;
    std::vector<Notice> notices;
};

struct Content {
    std::string version;  // changes whenever any content file changes
    std::vector<StageDef> stages;
    std::vector<SkillDef> skills;
    std::vector<LeaderSkillDef> leaderSkills;
    std::vector<PetKind> kinds;
    std::vector<int> petExpCurve;       // experience level L needs to reach L+1, index L-1
    std::vector<double> rareExpFactor;  // by rarity 0..5
    std::vector<PlayerLevel> levels;
    StartState start;
    int staminaRecoverSeconds = 600;
    int pvpStaminaRecoverSeconds = 180;
    int tutorialSkipGold = 0, tutorialSkipDiamond = 0;
    int bindGiftKind = 44;
    std::string minClientVersion;
    std::string updateUrl;
    std::string specialGiftDoubleDraw;
    SummonPool gemSummon, friendSummon, dailySummon;
    ArenaSeason season;
    std::vector<ArenaPrize> prizes;
    std::vector<FriendMilestone> milestones;
    std::vector<LocalText> ticker;
    std::vector<Banner> banners;
    std::vector<NewsItem> petNews, summonNews, teamNews;
    std::vector<NpcPlayer> npcs;
    GameRules rules;

    const PetKind* kind(int id) const;
    const MapDef* map(int id) const;
    const SkillDef* skill(int id) const;
    const LeaderSkillDef* leaderSkill(int id) const;
    const PlayerLevel* level(int level) const;
    // Experience a pet of this kind needs at this level to reach the next one.
    int petExpRequire(const PetKind& kind, int level) const;

    // Indexes filled by the loader.
    std::map<int, std::size_t> kindIndex, skillIndex, leaderIndex;
    std::map<int, std::array<std::size_t, 3>> mapIndex;  // stage, area, map positions
    void buildIndexes();
};

}  // namespace velmora::server
