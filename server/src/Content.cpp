#include "Content.hpp"

#include <nlohmann/json.hpp>
#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace velmora::server {
namespace {

using nlohmann::json;

// Client routines an active skill may name; any other name would do nothing in battle.
const std::set<std::string>& activeRoutines() {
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
        for (const char* n : {"rebirth", "superRebirth"}) m[n] = {8, 9};
        for (const char* n : {"handOfExpert", "handOfMaster", "handOfGod"}) m[n] = {6};
        return m;
    }();
    return names;
}

// Reading helpers: a missing or mistyped field is recorded as an error naming the file and the path.
struct Reader {
    std::string file;
    std::vector<std::string>* errors;

    void fail(const std::string& where, const std::string& what) const {
        errors->push_back(file + ": " + where + ": " + what);
    }
    const json* field(const json& obj, const std::string& where, const char* key) const {
        if (!obj.is_object()) {
            fail(where, "not an object");
            return nullptr;
        }
        auto it = obj.find(key);
        if (it == obj.end()) {
            fail(where, std::string("missing \"") + key + "\"");
            return nullptr;
        }
        return &*it;
    }
    std::int64_t integer(const json& obj, const std::string& where, const char* key, std::int64_t def = 0) const {
        const json* v = field(obj, where, key);
        if (!v) return def;
        if (!v->is_number_integer()) {
            fail(where, std::string("\"") + key + "\" is not a whole number");
            return def;
        }
        return v->get<std::int64_t>();
    }
    int i(const json& obj, const std::string& where, const char* key, int def = 0) const {
        std::int64_t v = integer(obj, where, key, def);
        if (v < INT32_MIN || v > INT32_MAX) {
            fail(where, std::string("\"") + key + "\" out of range");
            return def;
        }
        return static_cast<int>(v);
    }
    double real(const json& obj, const std::string& where, const char* key) const {
        const json* v = field(obj, where, key);
        if (!v) return 0;
        if (!v->is_number()) {
            fail(where, std::string("\"") + key + "\" is not a number");
            return 0;
        }
        return v->get<double>();
    }
    std::string text(const json& obj, const std::string& where, const char* key) const {
        const json* v = field(obj, where, key);
        if (!v) return {};
        if (!v->is_string()) {
            fail(where, std::string("\"") + key + "\" is not a text");
            return {};
        }
        return v->get<std::string>();
    }
    LocalText local(const json& obj, const std::string& where, const char* key) const {
        const json* v = field(obj, where, key);
        LocalText out;
        if (!v) return out;
        if (!v->is_object() || !v->contains("EN") || !v->contains("JP") || !(*v)["EN"].is_string() ||
            !(*v)["JP"].is_string()) {
            fail(where, std::string("\"") + key + "\" needs texts \"EN\" and \"JP\"");
            return out;
        }
        out.en = (*v)["EN"].get<std::string>();
        out.jp = (*v)["JP"].get<std::string>();
        return out;
    }
    const json& array(const json& obj, const std::string& where, const char* key) const {
        static const json empty = json::array();
        const json* v = field(obj, where, key);
        if (!v) return empty;
        if (!v->is_array()) {
            fail(where, std::string("\"") + key + "\" is not a list");
            return empty;
        }
        return *v;
    }
};

std::optional<json> readJson(const std::filesystem::path& path, std::vector<std::string>& errors,
                             crypto_generichash_state* hash) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path.filename().string() + ": cannot be read");
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    crypto_generichash_update(hash, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        errors.push_back(path.filename().string() + ": not valid JSON: " + e.what());
        return std::nullopt;
    }
}

MonsterDef readMonster(const Reader& r, const json& j, const std::string& where) {
    MonsterDef m;
    m.kind = r.i(j, where, "kind");
    m.element = r.i(j, where, "element");
    m.hp = r.i(j, where, "hp");
    m.atk = r.i(j, where, "atk");
    m.def = r.i(j, where, "def");
    m.cd = r.i(j, where, "cd", 1);
    m.coin = r.i(j, where, "coin");
    if (j.is_object() && j.contains("drop")) {
        const json& d = j["drop"];
        m.drop.type = r.i(d, where + ".drop", "type");
        m.drop.value = r.i(d, where + ".drop", "value");
        m.drop.rate = r.real(d, where + ".drop", "rate");
    }
    return m;
}

void readWorld(const Reader& r, const json& root, Content& c) {
    for (const json& s : r.array(root, "world", "lands")) {
        StageDef st;
        st.id = r.i(s, "land", "id");
        std::string sw = "land " + std::to_string(st.id);
        st.name = r.local(s, sw, "name");
        st.resname = r.text(s, sw, "resname");
        st.nextStageID = r.i(s, sw, "nextStageID", -1);
        for (const json& a : r.array(s, sw, "areas")) {
            AreaDef ar;
            ar.id = r.i(a, sw + " area", "id");
            ar.stageId = st.id;
            std::string aw = sw + " area " + std::to_string(ar.id);
            ar.name = r.local(a, aw, "name");
            ar.resname = r.text(a, aw, "resname");
            ar.levelicon = r.text(a, aw, "levelicon");
            ar.x = r.i(a, aw, "x");
            ar.y = r.i(a, aw, "y");
            ar.stageX = r.i(a, aw, "stageX");
            ar.stageY = r.i(a, aw, "stageY");
            ar.direction = r.i(a, aw, "direction");
            ar.arrowX = r.i(a, aw, "arrowX");
            ar.arrowY = r.i(a, aw, "arrowY");
            ar.bannerX = r.i(a, aw, "bannerX");
            ar.bannerY = r.i(a, aw, "bannerY");
            ar.nextAreaID = r.i(a, aw, "nextAreaID", -1);
            for (const json& m : r.array(a, aw, "maps")) {
                MapDef mp;
                mp.id = r.i(m, aw + " map", "id");
                mp.areaId = ar.id;
                mp.stageId = st.id;
                std::string mw = "map " + std::to_string(mp.id);
                mp.name = r.local(m, mw, "name");
                mp.background = r.text(m, mw, "background");
                mp.music = r.text(m, mw, "music");
                mp.staminaCost = r.i(m, mw, "staminaCost");
                mp.instance = r.i(m, mw, "instance") != 0;
                mp.levelicon = r.text(m, mw, "levelicon");
                mp.isVerify = r.i(m, mw, "isVerify") != 0;
                mp.startTime = r.integer(m, mw, "startTime", -1);
                mp.endTime = r.integer(m, mw, "endTime", -1);
                mp.intervalTime = r.i(m, mw, "intervalTime", -1);
                mp.continueTime = r.i(m, mw, "continueTime", -1);
                mp.nextMapID = r.i(m, mw, "nextMapID", -1);
                mp.colorType = r.text(m, mw, "colorType");
                mp.dropStartTime = r.text(m, mw, "dropStartTime");
                mp.dropEndTime = r.text(m, mw, "dropEndTime");
                mp.droprate = r.i(m, mw, "droprate", 1);
                mp.storyID = r.text(m, mw, "storyID");
                mp.experience = r.i(m, mw, "experience");
                mp.coins = r.i(m, mw, "coins");
                mp.firstClearGems = r.i(m, mw, "firstClearGems");
                int b = 0;
                for (const json& bout : r.array(m, mw, "bouts")) {
                    std::vector<MonsterDef> mons;
                    std::string bw = mw + " bout " + std::to_string(++b);
                    if (!bout.is_array()) {
                        r.fail(bw, "not a list of monsters");
                        continue;
                    }
                    for (const json& mon : bout) mons.push_back(readMonster(r, mon, bw));
                    mp.bouts.push_back(std::move(mons));
                }
                ar.maps.push_back(std::move(mp));
            }
            st.areas.push_back(std::move(ar));
        }
        c.stages.push_back(std::move(st));
    }
}

void readSkills(const Reader& r, const json& root, Content& c) {
    for (const json& s : r.array(root, "skills", "skills")) {
        SkillDef k;
        k.id = r.i(s, "skill", "id");
        std::string w = "skill " + std::to_string(k.id);
        k.name = r.local(s, w, "name");
        k.description = r.local(s, w, "description");
        k.initLevel = r.i(s, w, "initLevel");
        k.levelMax = r.i(s, w, "levelMax");
        k.cd = r.i(s, w, "cd");
        k.overlap = r.i(s, w, "overlap");
        k.useMore = r.i(s, w, "useMore");
        k.skillFun = r.text(s, w, "skillFun");
        k.type = r.i(s, w, "type");
        k.addition = r.i(s, w, "addition");
        c.skills.push_back(std::move(k));
    }
    for (const json& s : r.array(root, "skills", "leaderSkills")) {
        LeaderSkillDef k;
        k.id = r.i(s, "leader skill", "id");
        std::string w = "leader skill " + std::to_string(k.id);
        k.name = r.local(s, w, "name");
        k.description = r.local(s, w, "description");
        k.overlap = r.i(s, w, "overlap");
        k.skillFun = r.text(s, w, "skillFun");
        k.element = r.i(s, w, "element", -1);
        k.type = r.i(s, w, "type");
        c.leaderSkills.push_back(std::move(k));
    }
}

void readPets(const Reader& r, const json& root, Content& c) {
    for (const json& v : r.array(root, "pets", "expCurve")) {
        if (!v.is_number_integer()) r.fail("expCurve", "not a whole number");
        else c.petExpCurve.push_back(v.get<int>());
    }
    for (const json& v : r.array(root, "pets", "rareExpFactor")) {
        if (!v.is_number()) r.fail("rareExpFactor", "not a number");
        else c.rareExpFactor.push_back(v.get<double>());
    }
    for (const json& p : r.array(root, "pets", "kinds")) {
        PetKind k;
        k.id = r.i(p, "kind", "id");
        std::string w = "kind " + std::to_string(k.id);
        k.name = r.local(p, w, "name");
        k.petDesc = r.local(p, w, "petDesc");
        k.element = r.i(p, w, "element");
        k.categoryType = r.i(p, w, "categoryType");
        k.rare = r.i(p, w, "rare");
        k.star = r.i(p, w, "star");
        k.evoLV = r.i(p, w, "evoLV");
        k.evoTo = r.i(p, w, "evoTo", -1);
        k.lvMax = r.i(p, w, "lvMax");
        k.upgradeType = r.i(p, w, "upgradeType");
        k.cost = r.i(p, w, "cost");
        k.hpBasic = r.i(p, w, "hpBasic");
        k.hpInc = r.real(p, w, "hpInc");
        k.atkBasic = r.i(p, w, "atkBasic");
        k.atkInc = r.real(p, w, "atkInc");
        k.healBasic = r.i(p, w, "healBasic");
        k.healInc = r.real(p, w, "healInc");
        k.skillId = r.i(p, w, "skillId");
        k.lskillId = r.i(p, w, "lskillId", -1);
        for (const json& m : r.array(p, w, "evoMaterials")) {
            if (!m.is_number_integer()) r.fail(w, "evolution material is not a kind id");
            else k.evoMaterials.push_back(m.get<int>());
        }
        k.expOut = r.i(p, w, "expOut", -1);
        k.coinOut = r.i(p, w, "coinOut");
        k.background = r.text(p, w, "background");
        k.evalutionCost = r.i(p, w, "evalutionCost");
        k.eggStyle = r.text(p, w, "eggStyle");
        k.maxStars = r.i(p, w, "maxStars");
        c.kinds.push_back(std::move(k));
    }
}

void readPlayer(const Reader& r, const json& root, Content& c) {
    const json* s = r.field(root, "player", "start");
    if (s) {
        StartState& st = c.start;
        st.level = r.i(*s, "start", "level");
        st.stamina = r.i(*s, "start", "stamina");
        st.gold = r.i(*s, "start", "gold");
        st.diamond = r.i(*s, "start", "diamond");
        st.friendPoint = r.i(*s, "start", "friendPoint");
        st.bagSizeMax = r.i(*s, "start", "bagSizeMax");
        st.pvpStaminaMax = r.i(*s, "start", "pvpStaminaMax");
        st.pvpNeedEnergy = r.i(*s, "start", "pvpNeedEnergy");
        st.magicSummonActivityNum = r.i(*s, "start", "magicSummonActivityNum");
        st.firstPetLevel = r.i(*s, "start", "firstPetLevel");
        for (const json& k : r.array(*s, "start", "firstPets"))
            if (k.is_number_integer()) st.firstPets.push_back(k.get<int>());
    }
    c.staminaRecoverSeconds = r.i(root, "player", "staminaRecoverSeconds");
    c.pvpStaminaRecoverSeconds = r.i(root, "player", "pvpStaminaRecoverSeconds");
    for (const json& l : r.array(root, "player", "levels")) {
        PlayerLevel pl;
        pl.level = r.i(l, "levels", "level");
        pl.expRequire = r.i(l, "levels", "expRequire");
        pl.staminaMax = r.i(l, "levels", "staminaMax");
        pl.friendMax = r.i(l, "levels", "friendMax");
        c.levels.push_back(pl);
    }
    if (const json* sk = r.field(root, "player", "tutorialSkip")) {
        c.tutorialSkipGold = r.i(*sk, "tutorialSkip", "gold");
        c.tutorialSkipDiamond = r.i(*sk, "tutorialSkip", "diamond");
    }
    c.bindGiftKind = r.i(root, "player", "bindGiftKind");
    c.minClientVersion = r.text(root, "player", "minClientVersion");
    c.updateUrl = r.text(root, "player", "updateUrl");
    c.specialGiftDoubleDraw = r.text(root, "player", "specialGiftDoubleDraw");
}

SummonPool readPool(const Reader& r, const json& root, const char* key, bool hasCost) {
    SummonPool p;
    const json* j = r.field(root, "summons", key);
    if (!j) return p;
    if (hasCost) p.cost = r.i(*j, key, "cost");
    p.level = r.i(*j, key, "level", 1);
    for (const json& e : r.array(*j, key, "pool")) p.pool.push_back({r.i(e, key, "kind"), r.i(e, key, "weight")});
    return p;
}

void readSummons(const Reader& r, const json& root, Content& c) {
    c.gemSummon = readPool(r, root, "gem", true);
    c.friendSummon = readPool(r, root, "friendPoint", true);
    c.dailySummon = readPool(r, root, "daily", false);
}

void readArena(const Reader& r, const json& root, Content& c) {
    if (const json* s = r.field(root, "arena", "season")) {
        c.season.actId = r.i(*s, "season", "actId");
        c.season.actType = r.i(*s, "season", "actType");
        c.season.startTime = r.integer(*s, "season", "startTime", -1);
        c.season.endTime = r.integer(*s, "season", "endTime", -1);
        c.season.continuedTime = r.i(*s, "season", "continuedTime");
        c.season.intervalTime = r.i(*s, "season", "intervalTime");
        c.season.costDiamondCount = r.i(*s, "season", "costDiamondCount");
    }
    for (const json& p : r.array(root, "arena", "prizes")) {
        ArenaPrize pr;
        pr.ranking = r.i(p, "prize", "ranking", -1);
        pr.gold = r.i(p, "prize", "gold");
        pr.diamond = r.i(p, "prize", "diamond");
        for (const json& k : r.array(p, "prize", "pets")) {
            if (!k.is_array() || k.size() != 2 || !k[0].is_number_integer() || !k[1].is_number_integer())
                r.fail("prize " + std::to_string(pr.ranking), "a pet prize is [kind, count]");
            else pr.pets.emplace_back(k[0].get<int>(), k[1].get<int>());
        }
        c.prizes.push_back(std::move(pr));
    }
}

void readSocial(const Reader& r, const json& root, Content& c) {
    for (const json& m : r.array(root, "social", "friendMilestones")) {
        FriendMilestone fm;
        fm.friendNum = r.i(m, "milestone", "friendNum");
        const json* p = r.field(m, "milestone", "petId");
        if (p && p->is_number_integer()) fm.petIds.push_back(p->get<int>());
        else if (p && p->is_array()) {
            fm.list = true;
            for (const json& k : *p)
                if (k.is_number_integer()) fm.petIds.push_back(k.get<int>());
        } else if (p) r.fail("milestone " + std::to_string(fm.friendNum), "petId is a kind or a list of kinds");
        c.milestones.push_back(std::move(fm));
    }
}

std::vector<NewsItem> readNewsList(const Reader& r, const json& root, const char* key, bool typed) {
    std::vector<NewsItem> out;
    for (const json& n : r.array(root, "news", key)) {
        NewsItem it;
        it.petID = r.i(n, key, "petID");
        it.imgUrl = r.text(n, key, "imgUrl");
        std::int64_t colour = r.integer(n, key, "bgColor");
        if (colour < 0 || colour > 0xFFFFFFFFLL) r.fail(key, "bgColor out of range");
        it.bgColor = static_cast<std::uint32_t>(colour);
        it.newsData = r.local(n, key, "newsData");
        it.url = r.text(n, key, "url");
        if (typed) it.type = r.i(n, key, "type", 1);
        out.push_back(std::move(it));
    }
    return out;
}

void readNews(const Reader& r, const json& root, Content& c) {
    for (const json& l : r.array(root, "news", "ticker")) {
        if (!l.is_object() || !l.contains("EN") || !l.contains("JP")) r.fail("ticker", "a line needs EN and JP");
        else c.ticker.push_back({l["EN"].get<std::string>(), l["JP"].get<std::string>()});
    }
    for (const json& b : r.array(root, "news", "banners"))
        c.banners.push_back({r.text(b, "banner", "imgUrl"), r.text(b, "banner", "version"), r.text(b, "banner", "response")});
    c.petNews = readNewsList(r, root, "petNews", true);
    c.summonNews = readNewsList(r, root, "summonNews", false);
    c.teamNews = readNewsList(r, root, "teamNews", false);
}

void readNpcs(const Reader& r, const json& root, Content& c) {
    for (const json& p : r.array(root, "npcs", "players")) {
        NpcPlayer n;
        n.uid = r.text(p, "npc", "uid");
        std::string w = "npc " + n.uid;
        n.name = r.text(p, w, "name");
        n.sex = r.i(p, w, "sex");
        n.level = r.i(p, w, "level");
        n.arenaRanking = r.i(p, w, "arenaRanking");
        n.arenaWins = r.i(p, w, "arenaWins");
        for (const json& t : r.array(p, w, "team"))
            n.team.push_back({r.i(t, w, "kind"), r.i(t, w, "level"), r.i(t, w, "position")});
        c.npcs.push_back(std::move(n));
    }
}

bool validName(const std::string& name) {
    if (name.empty() || name.size() > 9) return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    });
}

}  // namespace

void Content::buildIndexes() {
    kindIndex.clear();
    skillIndex.clear();
    leaderIndex.clear();
    mapIndex.clear();
    for (std::size_t i = 0; i < kinds.size(); ++i) kindIndex.emplace(kinds[i].id, i);
    for (std::size_t i = 0; i < skills.size(); ++i) skillIndex.emplace(skills[i].id, i);
    for (std::size_t i = 0; i < leaderSkills.size(); ++i) leaderIndex.emplace(leaderSkills[i].id, i);
    for (std::size_t s = 0; s < stages.size(); ++s)
        for (std::size_t a = 0; a < stages[s].areas.size(); ++a)
            for (std::size_t m = 0; m < stages[s].areas[a].maps.size(); ++m)
                mapIndex.emplace(stages[s].areas[a].maps[m].id, std::array<std::size_t, 3>{s, a, m});
}

const PetKind* Content::kind(int id) const {
    auto it = kindIndex.find(id);
    return it == kindIndex.end() ? nullptr : &kinds[it->second];
}
const MapDef* Content::map(int id) const {
    auto it = mapIndex.find(id);
    if (it == mapIndex.end()) return nullptr;
    return &stages[it->second[0]].areas[it->second[1]].maps[it->second[2]];
}
const SkillDef* Content::skill(int id) const {
    auto it = skillIndex.find(id);
    return it == skillIndex.end() ? nullptr : &skills[it->second];
}
const LeaderSkillDef* Content::leaderSkill(int id) const {
    auto it = leaderIndex.find(id);
    return it == leaderIndex.end() ? nullptr : &leaderSkills[it->second];
}
const PlayerLevel* Content::level(int lv) const {
    if (lv < 1 || lv > static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<std::size_t>(lv - 1)];
}
int Content::petExpRequire(const PetKind& k, int lv) const {
    if (petExpCurve.empty()) return 0;
    std::size_t idx = static_cast<std::size_t>(std::clamp(lv, 1, static_cast<int>(petExpCurve.size())) - 1);
    double factor = (k.rare >= 0 && k.rare < static_cast<int>(rareExpFactor.size())) ? rareExpFactor[k.rare] : 1.0;
    return static_cast<int>(petExpCurve[idx] * factor);
}

std::vector<std::string> validateContent(const Content& c) {
    std::vector<std::string> e;
    auto err = [&e](const std::string& file, const std::string& what) { e.push_back(file + ": " + what); };

    // World: unique ids, the lands and levels the client relies on, references that resolve.
    std::map<int, const MapDef*> maps;
    std::set<int> areas, stages;
    for (const StageDef& s : c.stages) {
        if (!stages.insert(s.id).second) err("world.json", "land " + std::to_string(s.id) + " defined twice");
        for (const AreaDef& a : s.areas) {
            if (!areas.insert(a.id).second) err("world.json", "area " + std::to_string(a.id) + " defined twice");
            for (const MapDef& m : a.maps) {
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
    if (maps.count(1) && maps.at(1)->areaId != 1) err("world.json", "map 1 is not in area 1");
    bool hasEvent = false;
    for (const StageDef& s : c.stages) {
        std::string sw = "land " + std::to_string(s.id);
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
                    if (m.continueTime <= 0) err("world.json", mw + ": an event level needs a duration");
                    if (m.startTime < 0) err("world.json", mw + ": an event level needs a start time");
                }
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
        if (it == leaderRoutines().end())
            err("skills.json", "leader skill " + std::to_string(s.id) + ": unknown routine \"" + s.skillFun + "\"");
        else if (!it->second.count(s.type))
            err("skills.json", "leader skill " + std::to_string(s.id) + ": type does not match its routine");
        if (s.element < -1 || s.element > 4) err("skills.json", "leader skill " + std::to_string(s.id) + ": element out of range");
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
        if (k.lskillId != -1 && !c.leaderSkill(k.lskillId))
            err("pets.json", w + ": leader skill " + std::to_string(k.lskillId) + " does not exist");
        if (k.evoTo != -1 && !c.kind(k.evoTo)) err("pets.json", w + ": evolves into a missing kind");
        if (k.evoMaterials.size() != 5) err("pets.json", w + ": five evolution material slots");
        for (int m : k.evoMaterials)
            if (m != -1 && !c.kind(m)) err("pets.json", w + ": evolution material " + std::to_string(m) + " does not exist");
        if (k.lvMax < 1) err("pets.json", w + ": level cap below 1");
        if (k.hpBasic <= 0 || k.atkBasic <= 0 || k.healBasic < 0) err("pets.json", w + ": base stats out of range");
    }
    if (c.kinds.size() < 60) err("pets.json", "fewer than 60 pet kinds");
    if (elements.size() != 5) err("pets.json", "kinds do not cover the five elements");
    if (rarities.size() != 5) err("pets.json", "kinds do not cover rarities 1-5");
    for (const PetKind& k : c.kinds) {
        std::set<int> seen{k.id};
        int next = k.evoTo;
        while (next != -1) {
            if (!seen.insert(next).second) {
                err("pets.json", "kind " + std::to_string(k.id) + ": evolution chain loops");
                break;
            }
            const PetKind* n = c.kind(next);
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
    if (c.levels.empty()) err("player.json", "no player levels");
    if (!c.level(c.start.level)) err("player.json", "start level has no level row");
    for (int k : {1, 5, 9})
        if (std::find(c.start.firstPets.begin(), c.start.firstPets.end(), k) == c.start.firstPets.end())
            err("player.json", "first pet choices must include kind " + std::to_string(k));
    for (int k : c.start.firstPets)
        if (!c.kind(k)) err("player.json", "first pet kind " + std::to_string(k) + " does not exist");
    if (!c.kind(c.bindGiftKind)) err("player.json", "binding gift kind does not exist");
    if (c.start.bagSizeMax < 5) err("player.json", "bag too small for a team");

    // Summons, arena, social.
    for (const auto* pool : {&c.gemSummon, &c.friendSummon, &c.dailySummon}) {
        int total = 0;
        for (const SummonEntry& s : pool->pool) {
            if (!c.kind(s.kind)) err("summons.json", "summon kind " + std::to_string(s.kind) + " does not exist");
            if (s.weight < 0) err("summons.json", "negative weight");
            total += s.weight;
        }
        if (total <= 0) err("summons.json", "a summon pool with no chance of any pet");
    }
    if (c.prizes.empty() || c.prizes.back().ranking != -1) err("arena.json", "the last prize band must be open-ended (-1)");
    for (std::size_t i = 0; i < c.prizes.size(); ++i) {
        const ArenaPrize& p = c.prizes[i];
        if (p.pets.size() > 4) err("arena.json", "at most four pet prizes per band");
        for (auto& [k, n] : p.pets)
            if (!c.kind(k) || n < 1) err("arena.json", "prize pet " + std::to_string(k) + " is not a kind with a count");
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
        if (t.en.size() > 65535 || t.jp.size() > 65535) err("news.json", std::string(what) + ": text too long");
        if (t.en.empty() || t.jp.empty()) err("news.json", std::string(what) + ": empty text");
    };
    for (const LocalText& t : c.ticker) fits(t, "ticker");
    for (const auto* list : {&c.petNews, &c.summonNews, &c.teamNews})
        for (const NewsItem& n : *list) {
            fits(n.newsData, "news");
            if (n.petID != 0 && !c.kind(n.petID)) err("news.json", "news pet " + std::to_string(n.petID) + " does not exist");
        }
    if (c.ticker.empty()) err("news.json", "no ticker lines");
    if (c.banners.empty()) err("news.json", "no banners");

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
            if (p.position < 0 || p.position > 4 || !slots.insert(p.position).second)
                err("npcs.json", "player " + n.uid + ": team slots are 0-4, each once");
        }
        if (!slots.count(0)) err("npcs.json", "player " + n.uid + ": no leader in slot 0");
    }
    if (c.npcs.size() < 30) err("npcs.json", "fewer than 30 NPC players");
    return e;
}

ContentResult loadContent(const std::filesystem::path& dir) {
    ContentResult result;
    if (sodium_init() < 0) {
        result.errors.push_back("libsodium could not start");
        return result;
    }
    Content c;
    crypto_generichash_state hash;
    crypto_generichash_init(&hash, nullptr, 0, 16);
    using Fn = std::function<void(const Reader&, const json&, Content&)>;
    const std::vector<std::pair<const char*, Fn>> files = {
        {"skills.json", readSkills}, {"pets.json", readPets},     {"world.json", readWorld},
        {"player.json", readPlayer}, {"summons.json", readSummons}, {"arena.json", readArena},
        {"social.json", readSocial}, {"news.json", readNews},     {"npcs.json", readNpcs},
    };
    for (const auto& [name, fn] : files) {
        auto j = readJson(dir / name, result.errors, &hash);
        if (!j) continue;
        Reader r{name, &result.errors};
        try {
            fn(r, *j, c);
        } catch (const std::exception& ex) {
            result.errors.push_back(std::string(name) + ": " + ex.what());
        }
    }
    if (!result.errors.empty()) return result;

    c.buildIndexes();
    result.errors = validateContent(c);
    if (!result.errors.empty()) return result;

    unsigned char digest[16];
    crypto_generichash_final(&hash, digest, sizeof digest);
    static const char* hex = "0123456789abcdef";
    c.version = "1.";
    for (int i = 0; i < 4; ++i) {
        c.version += hex[digest[i] >> 4];
        c.version += hex[digest[i] & 15];
    }
    result.content = std::move(c);
    return result;
}

}  // namespace velmora::server
