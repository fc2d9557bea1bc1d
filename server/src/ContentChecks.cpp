/*
 * Tests a fully read Content for rules that no single field can show, and returns the problems as
 * "file: message" lines. validateContent walks the sections in turn, only reads the content, and
 * carries on after a problem, so one run reports many. Ids are gathered in local sets and maps,
 * while references to pets and skills go through lookups of Content such as c.kind, where a null
 * result counts as missing. Two routine tables tie the skill names in the data to fixed lists, so
 * a new routine must be entered there before content can use it.
 */
#include "ContentChecks.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace velmora::server {
namespace {

// Client routines an active skill may name; any other name would do nothing in battle.
const std::set<std::string>& activeRoutines() {
    // Built on the first call and shared afterwards. Names are compared exactly, including upper
    // and lower case, so "fireball" does not match "fireBall".
    static const std::set<std::string> names = {
        "fireBreath", "flameBreath", "lavaBreath", "coldBreah", "iceBreath", "blizzardBreath", "windBreath",
        "tornadoBreath", "hurricaneBreath", "blinkBreath", "lightningBreath", "thunderBreath", "darkBreath",
        "chaosBreath", "hellBreath", "blaster", "energyBlaster", "powerBlaster", "bigBangBlaster", "fireBall",
        "flameBall", "coldBall", "iceBall", "windBall", "tornadoBall", "blinkBall", "lightningBall", "darkBall",
        "chaosBall", "millionGravity", "billionGravity", "gasFog", "poisonFog", "hydraFog", "blessLight",
        "restoreLight", "healLight", "holyLight", "heal", "blessHeal", "shock", "powerShock", "protectStance",
        "defenseStance", "defenseBreak", "armorBreak", "heartToFire", "heartToDark", "fireToHeart", "darkToHeart",
        "refreshGems", "waterToFire", "naturalToWater", "fireToNatural", "darkToLight", "lightToDark",
        "heartToWood", "heartToWater", "heartToLight"};
    return names;
}

// Leader routines with the kinds (types) under which the battle checks them.
const std::map<std::string, std::set<int>>& leaderRoutines() {
    // The lambda fills the map once, on first use, and the finished table is constant from then
    // on. Each name maps to a set because one routine may be valid under more than one type.
    static const std::map<std::string, std::set<int>> names = [] {
        std::map<std::string, std::set<int>> m;
        for (const char* n : {"powerOfFire", "powerOfWater", "powerOfNatural", "powerOfLight", "powerOfDark",
                              "powerOfFlame", "powerOfIce", "powerOfEarth", "powerOfHoly", "powerOfDeath",
                              "warriorRage", "warriorOth", "valkyrieHonor", "heroism"})
            m[n] = {1};
        for (const char* n : {"protectOfFire", "protectOfWater", "protectOfNatural", "protectOfLight",
                              "protectOfDark", "protectOfFlame", "protectOfIce", "protectOfEarth", "protectOfHoly",
                              "protectOfDeath", "ironWall", "steelWall"})
            m[n] = {2};
        for (const char* n : {"healingSong", "healingBless", "healingDance", "healingWonder"}) m[n] = {3};
        for (const char* n : {"hellFire", "hellFlame", "hellInferno"}) m[n] = {4};
        // The one group with two types: a "rebirth" leader skill passes with type 8 or 9 and fails
        // with type 6.
        for (const char* n : {"rebirth", "superRebirth"}) m[n] = {8, 9};
        for (const char* n : {"handOfExpert", "handOfMaster", "handOfGod"}) m[n] = {6};
        return m;
    }();
    return names;
}

// Accepts 1 to 9 ASCII letters and digits: "Hero2024" passes with 8, while "Hero 1" fails on its
// space and an empty name fails at once. The size is counted in bytes.
bool validName(const std::string& name) {
    if (name.empty() || name.size() > 9) return false;
    // The plain range tests do not depend on the locale, and no byte of a multi-byte UTF-8
    // character falls inside them, so accented or Japanese letters are refused.
    return std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    });
}


}  // namespace

// Needs content whose lookups by id already work, because c.kind, c.skill, c.leaderSkill and
// c.level are called throughout. The order of the messages follows the order of the sections
// below.
std::vector<std::string> validateContent(const Content& c) {
    std::vector<std::string> e;
    auto err = [&e](const std::string& file, const std::string& what) { e.push_back(file + ": " + what); };

    // World: unique ids, the lands and levels the client relies on, references that resolve.
    std::map<int, const MapDef*> maps;
    // This first pass only collects ids. The references are tested in a second pass because they
    // may point forward: land 1 can name land 2 as its next land before land 2 has been visited.
    std::set<int> areas, stages;
    for (const StageDef& s : c.stages) {
        if (!stages.insert(s.id).second) err("world.json", "land " + std::to_string(s.id) + " defined twice");
        for (const AreaDef& a : s.areas) {
            if (!areas.insert(a.id).second) err("world.json", "area " + std::to_string(a.id) + " defined twice");
            for (const MapDef& m : a.maps) {
                // On a duplicate id emplace keeps the first map, so the later tests by id look at
                // that one. The pointers lead into c, which stays unchanged while they are in use.
                if (!maps.emplace(m.id, &m).second) err("world.json", "map " + std::to_string(m.id) + " defined twice");
            }
        }
    }
    for (int land : {1, 2, 3, 99})
        if (!stages.count(land)) err("world.json", "land " + std::to_string(land) + " is missing");
    if (areas.size() < 6) err("world.json", "fewer than 6 areas");
    if (maps.size() < 30) err("world.json", "fewer than 30 map levels");
    for (int id = 1; id <= 5; ++id) {
        auto it = maps.find(id);
        if (it == maps.end()) err("world.json", "tutorial map " + std::to_string(id) + " is missing");
        else if (it->second->stageId != 1) err("world.json", "tutorial map " + std::to_string(id) + " is not in land 1");
    }
    // The count guard keeps a missing map 1 from being reported again, since the loop above has
    // already done so; it also keeps at() from throwing.
    if (maps.count(1) && maps.at(1)->areaId != 1) err("world.json", "map 1 is not in area 1");
    // Set by an event level in any land. One outside land 99 gets its own error below, so content
    // without errors has at least one event level in land 99.
    bool hasEvent = false;
    for (const StageDef& s : c.stages) {
        std::string sw = "land " + std::to_string(s.id);
        // -1 ends the chain of lands; areas and maps use the same mark. These chains are tested
        // only for existing targets, not for loops.
        if (s.nextStageID != -1 && !stages.count(s.nextStageID))
            err("world.json", sw + ": next land " + std::to_string(s.nextStageID) + " does not exist");
        for (const AreaDef& a : s.areas) {
            if (a.nextAreaID != -1 && !areas.count(a.nextAreaID))
                err("world.json", "area " + std::to_string(a.id) + ": next area does not exist");
            if (a.maps.empty()) err("world.json", "area " + std::to_string(a.id) + " has no maps");
            for (const MapDef& m : a.maps) {
                std::string mw = "map " + std::to_string(m.id);
                if (m.nextMapID != -1 && !maps.count(m.nextMapID)) err("world.json", mw + ": next map does not exist");
                if (m.instance) {
                    hasEvent = true;
                    if (s.id != 99) err("world.json", mw + ": event levels belong to land 99");
                    // The times are tested for event levels only; an ordinary level may carry -1
                    // in these fields.
                    if (m.continueTime <= 0) err("world.json", mw + ": an event level needs a duration");
                    if (m.startTime < 0) err("world.json", mw + ": an event level needs a start time");
                }
                // Both length and characters are tested: "010011" passes, while "01201" is too
                // short and holds a 2, yet gives a single error.
                if (m.colorType.size() != 6 || m.colorType.find_first_not_of("01") != std::string::npos)
                    err("world.json", mw + ": colorType is six characters 0/1");
                if (m.staminaCost < 0) err("world.json", mw + ": negative energy cost");
                if (m.bouts.empty()) err("world.json", mw + ": no bouts");
                if (m.droprate < 1) err("world.json", mw + ": droprate below 1");
                for (const auto& bout : m.bouts) {
                    if (bout.empty()) err("world.json", mw + ": a bout without monsters");
                    for (const MonsterDef& mon : bout) {
                        if (!c.kind(mon.kind)) err("world.json", mw + ": monster kind " + std::to_string(mon.kind) + " does not exist");
                        if (mon.element < 0 || mon.element > 4) err("world.json", mw + ": monster element out of range");
                        if (mon.hp <= 0 || mon.atk < 0 || mon.def < 0 || mon.cd < 1)
                            err("world.json", mw + ": monster stats out of range");
                        // Only drop type 3 is tested as a pet kind; for other types the value is
                        // not looked at here.
                        if (mon.drop.type == 3 && !c.kind(mon.drop.value))
                            err("world.json", mw + ": dropped egg kind " + std::to_string(mon.drop.value) + " does not exist");
                        if (mon.drop.rate < 0 || mon.drop.rate > 1) err("world.json", mw + ": drop rate outside 0..1");
                    }
                }
            }
        }
    }
    if (!hasEvent) err("world.json", "land 99 has no event level");

    // Skills.
    std::set<int> skillIds, leaderIds;
    for (const SkillDef& s : c.skills) {
        if (!skillIds.insert(s.id).second) err("skills.json", "skill " + std::to_string(s.id) + " defined twice");
        if (!activeRoutines().count(s.skillFun))
            err("skills.json", "skill " + std::to_string(s.id) + ": unknown routine \"" + s.skillFun + "\"");
        if (s.cd < 1) err("skills.json", "skill " + std::to_string(s.id) + ": cd below 1");
    }
    std::set<int> leaderTypes;
    for (const LeaderSkillDef& s : c.leaderSkills) {
        if (!leaderIds.insert(s.id).second) err("skills.json", "leader skill " + std::to_string(s.id) + " defined twice");
        auto it = leaderRoutines().find(s.skillFun);
        // The type is compared only once the routine is found, so an unknown routine gives one
        // error and not two.
        if (it == leaderRoutines().end())
            err("skills.json", "leader skill " + std::to_string(s.id) + ": unknown routine \"" + s.skillFun + "\"");
        else if (!it->second.count(s.type))
            err("skills.json", "leader skill " + std::to_string(s.id) + ": type does not match its routine");
        if (s.element < -1 || s.element > 4) err("skills.json", "leader skill " + std::to_string(s.id) + ": element out of range");
        // Types are collected so that the loop below can demand at least one leader skill for
        // each. Its list repeats the types used in leaderRoutines by hand, so a type added there
        // is not demanded until it is added here too.
        leaderTypes.insert(s.type);
    }
    for (int type : {1, 2, 3, 4, 6, 8, 9})
        if (!leaderTypes.count(type)) err("skills.json", "no leader skill of type " + std::to_string(type));

    // Pet kinds: 60 kinds over five elements, rarities 1-5, references, evolution chains that end.
    std::set<int> kindIds, elements, rarities;
    for (const PetKind& k : c.kinds) {
        std::string w = "kind " + std::to_string(k.id);
        if (!kindIds.insert(k.id).second) err("pets.json", w + " defined twice");
        if (k.element < 0 || k.element > 4) err("pets.json", w + ": element out of range");
        if (k.rare < 1 || k.rare > 5) err("pets.json", w + ": rarity out of range");
        elements.insert(k.element);
        rarities.insert(k.rare);
        if (!c.skill(k.skillId)) err("pets.json", w + ": skill " + std::to_string(k.skillId) + " does not exist");
        // A kind may go without a leader skill, marked by -1, but its active skill must exist.
        if (k.lskillId != -1 && !c.leaderSkill(k.lskillId))
            err("pets.json", w + ": leader skill " + std::to_string(k.lskillId) + " does not exist");
        if (k.evoTo != -1 && !c.kind(k.evoTo)) err("pets.json", w + ": evolves into a missing kind");
        // The list has a fixed length and unused slots hold -1. For example [12, 12, -1, -1, -1]
        // passes if kind 12 exists, as repeated materials are allowed.
        if (k.evoMaterials.size() != 5) err("pets.json", w + ": five evolution material slots");
        for (int m : k.evoMaterials)
            if (m != -1 && !c.kind(m)) err("pets.json", w + ": evolution material " + std::to_string(m) + " does not exist");
        if (k.lvMax < 1) err("pets.json", w + ": level cap below 1");
        if (k.hpBasic <= 0 || k.atkBasic <= 0 || k.healBasic < 0) err("pets.json", w + ": base stats out of range");
    }
    if (c.kinds.size() < 60) err("pets.json", "fewer than 60 pet kinds");
    // Counting distinct values is enough, because a value outside the range has already been
    // reported: elements 0, 1, 2, 3 and 7 also number five, but the 7 gave an error above.
    if (elements.size() != 5) err("pets.json", "kinds do not cover the five elements");
    if (rarities.size() != 5) err("pets.json", "kinds do not cover rarities 1-5");
    for (const PetKind& k : c.kinds) {
        // Follows evoTo from each kind and remembers the ids passed. With 1 evolving into 2 and 2
        // back into 1, the walk from 1 meets itself on the second step and stops. A kind that
        // merely leads into such a ring is reported as well.
        std::set<int> seen{k.id};
        int next = k.evoTo;
        while (next != -1) {
            if (!seen.insert(next).second) {
                err("pets.json", "kind " + std::to_string(k.id) + ": evolution chain loops");
                break;
            }
            const PetKind* n = c.kind(next);
            // A missing target was reported in the loop above, so the walk just ends here.
            if (!n) break;
            next = n->evoTo;
        }
    }
    if (c.petExpCurve.empty()) err("pets.json", "no experience curve");
    for (int v : c.petExpCurve)
        if (v <= 0) err("pets.json", "experience curve values must be positive");

    // Player progression and the new player.
    for (std::size_t i = 0; i < c.levels.size(); ++i)
        if (c.levels[i].level != static_cast<int>(i) + 1 || c.levels[i].expRequire <= 0)
            err("player.json", "levels must run 1, 2, 3 ... with positive experience");
    // The loop above has nothing to test in an empty list, so that case is caught here. In that
    // loop row i must hold level i + 1: rows 1, 2, 4 give an error for the third.
    if (c.levels.empty()) err("player.json", "no player levels");
    if (!c.level(c.start.level)) err("player.json", "start level has no level row");
    // These three kinds must be among the choices; further ones are allowed as long as they exist.
    for (int k : {1, 5, 9})
        if (std::find(c.start.firstPets.begin(), c.start.firstPets.end(), k) == c.start.firstPets.end())
            err("player.json", "first pet choices must include kind " + std::to_string(k));
    for (int k : c.start.firstPets)
        if (!c.kind(k)) err("player.json", "first pet kind " + std::to_string(k) + " does not exist");
    if (!c.kind(c.bindGiftKind)) err("player.json", "binding gift kind does not exist");
    // Five matches the largest team accepted for NPC players below, with slots 0-4.
    if (c.start.bagSizeMax < 5) err("player.json", "bag too small for a team");

    // Summons, arena, social.
    for (const auto* pool : {&c.gemSummon, &c.friendSummon, &c.dailySummon}) {
        // The sum shows whether a weighted draw can yield anything: weights 70, 25 and 5 give 100,
        // while an empty pool or one of zeros gives 0 and is refused. A single weight of 0 is
        // allowed.
        int total = 0;
        for (const SummonEntry& s : pool->pool) {
            if (!c.kind(s.kind)) err("summons.json", "summon kind " + std::to_string(s.kind) + " does not exist");
            if (s.weight < 0) err("summons.json", "negative weight");
            total += s.weight;
        }
        if (total <= 0) err("summons.json", "a summon pool with no chance of any pet");
    }
    // The empty test must come first, since back() on an empty vector is undefined.
    if (c.prizes.empty() || c.prizes.back().ranking != -1) err("arena.json", "the last prize band must be open-ended (-1)");
    for (std::size_t i = 0; i < c.prizes.size(); ++i) {
        const ArenaPrize& p = c.prizes[i];
        if (p.pets.size() > 4) err("arena.json", "at most four pet prizes per band");
        for (auto& [k, n] : p.pets)
            if (!c.kind(k) || n < 1) err("arena.json", "prize pet " + std::to_string(k) + " is not a kind with a count");
        // Each band is compared with the one before it: 1, 10, 100, -1 passes, while a second 10
        // after 10 fails because the rise must be strict.
        if (i > 0 && p.ranking != -1 && p.ranking <= c.prizes[i - 1].ranking)
            err("arena.json", "prize bands must rise");
    }
    if (c.season.continuedTime <= 0) err("arena.json", "the season period needs a length");
    for (const FriendMilestone& m : c.milestones) {
        if (m.petIds.empty()) err("social.json", "milestone " + std::to_string(m.friendNum) + " has no pet");
        for (int k : m.petIds)
            if (!c.kind(k)) err("social.json", "milestone pet " + std::to_string(k) + " does not exist");
    }

    // News texts must fit a 16-bit text on the wire.
    auto fits = [&](const LocalText& t, const char* what) {
        // The limit is in bytes, as size() counts them. Japanese characters mostly take three
        // bytes in UTF-8, so such a text reaches it at about 21845 characters.
        if (t.en.size() > 65535 || t.jp.size() > 65535) err("news.json", std::string(what) + ": text too long");
        if (t.en.empty() || t.jp.empty()) err("news.json", std::string(what) + ": empty text");
    };
    for (const LocalText& t : c.ticker) fits(t, "ticker");
    for (const auto* list : {&c.petNews, &c.summonNews, &c.teamNews})
        for (const NewsItem& n : *list) {
            fits(n.newsData, "news");
            // Here 0 stands for news without a pet, unlike the -1 used for absent references in
            // the pet data.
            if (n.petID != 0 && !c.kind(n.petID)) err("news.json", "news pet " + std::to_string(n.petID) + " does not exist");
        }
    if (c.ticker.empty()) err("news.json", "no ticker lines");
    if (c.banners.empty()) err("news.json", "no banners");

    // Prices and rewards the calls apply.
    const GameRules& g = c.rules;
    if (g.staminaRefillGems < 1 || g.bagExtendGems < 1 || g.reliveGems < 1)
        err("player.json", "shop prices must be at least one gem");
    if (g.bagExtendSlots < 1) err("player.json", "a bag extension must add slots");
    // Equal sizes pass; the starting bag then already sits at the limit.
    if (g.bagSizeLimit < c.start.bagSizeMax) err("player.json", "bag size limit below the starting bag");
    if (g.goldTiles.empty()) err("player.json", "no gold tiles in the shop");
    for (const auto& [gems, gold] : g.goldTiles)
        if (gems < 1 || gold < 1) err("player.json", "gold tiles need positive gems and gold");
    if (g.arenaWinCoins < 0 || g.arenaWinExperience < 0 || g.arenaEnergyBonus < 0)
        err("arena.json", "negative arena win reward");
    if (g.friendPointsPerMercenary < 0 || g.friendPointsForLending < 0)
        err("social.json", "negative friend-point award");
    std::set<std::string> noticeIds;
    for (const Notice& n : g.notices) {
        // An empty id is reported without being inserted; otherwise insert both records the id and
        // tells whether it was seen before.
        if (n.id.empty() || !noticeIds.insert(n.id).second) err("news.json", "notice ids must be unique and set");
        fits(n.content, "notice");
    }

    // NPC players.
    std::set<std::string> npcIds, npcNames;
    for (const NpcPlayer& n : c.npcs) {
        if (!npcIds.insert(n.uid).second) err("npcs.json", "player " + n.uid + " defined twice");
        if (!npcNames.insert(n.name).second) err("npcs.json", "name " + n.name + " used twice");
        if (!validName(n.name)) err("npcs.json", "player " + n.uid + ": name breaks the naming rule");
        if (n.team.empty() || n.team.size() > 5) err("npcs.json", "player " + n.uid + ": team of 1-5 pets");
        std::set<int> slots;
        for (const NpcPet& p : n.team) {
            if (!c.kind(p.kind)) err("npcs.json", "player " + n.uid + ": pet kind " + std::to_string(p.kind) + " does not exist");
            // The range is tested before the insert, so only valid slots enter the set. Positions
            // 0, 1, 1 give one error, for the second 1.
            if (p.position < 0 || p.position > 4 || !slots.insert(p.position).second)
                err("npcs.json", "player " + n.uid + ": team slots are 0-4, each once");
        }
        // The pets may be listed in any order, so the leader is found by slot number and not by
        // place in the list.
        if (!slots.count(0)) err("npcs.json", "player " + n.uid + ": no leader in slot 0");
    }
    if (c.npcs.size() < 30) err("npcs.json", "fewer than 30 NPC players");
    return e;
}


}  // namespace velmora::server
