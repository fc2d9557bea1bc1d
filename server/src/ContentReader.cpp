/*
 * Turns a directory of nine JSON files into one Content, or into a list of errors. loadContent
 * parses the files in a fixed order and hands each root to its read function, which fills its part
 * of the shared Content through the helpers of Reader. The helpers record a problem and return a
 * substitute value, so reading goes on and one run can report many mistakes. Only if no error was
 * recorded are the indexes built and validateContent run. A hash over the raw bytes of the files
 * becomes the content version.
 */
#include "ContentReader.hpp"

#include "ContentChecks.hpp"

#include <nlohmann/json.hpp>
#include <sodium.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace velmora::server {
namespace {

using nlohmann::json;

// Reading helpers: a missing or mistyped field is recorded as an error naming the file and the path.
struct Reader {
    // Put in front of each message, so that errors from different files can share one list.
    std::string file;
    // Not owned: it points at the error list of the result in loadContent, which must outlive the
    // Reader. The const helpers can still append, as only the pointer is const for them.
    std::vector<std::string>* errors;

    void fail(const std::string& where, const std::string& what) const {
        errors->push_back(file + ": " + where + ": " + what);
    }
    // Finds a key and returns a pointer into the parsed document, valid as long as that document
    // lives, or null after recording an error. A key holding JSON null counts as present, so the
    // typed helpers then report a wrong type.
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
    // The default does not make a field optional: a missing key is still an error and so stops the
    // load. It only gives the reader something to carry on with.
    std::int64_t integer(const json& obj, const std::string& where, const char* key, std::int64_t def = 0) const {
        const json* v = field(obj, where, key);
        if (!v) return def;
        // The test goes by how the number is written: 3 is accepted, 3.0 is a floating-point
        // number in JSON terms and is refused, as are true and "3".
        if (!v->is_number_integer()) {
            fail(where, std::string("\"") + key + "\" is not a whole number");
            return def;
        }
        return v->get<std::int64_t>();
    }
    int i(const json& obj, const std::string& where, const char* key, int def = 0) const {
        std::int64_t v = integer(obj, where, key, def);
        // Reading 64 bits first lets the range be tested before narrowing. For example 3000000000
        // is above INT32_MAX, 2147483647, and is reported instead of wrapping to a negative
        // number.
        if (v < INT32_MIN || v > INT32_MAX) {
            fail(where, std::string("\"") + key + "\" out of range");
            return def;
        }
        return static_cast<int>(v);
    }
    double real(const json& obj, const std::string& where, const char* key) const {
        const json* v = field(obj, where, key);
        if (!v) return 0;
        // Whole numbers are accepted too, so a rate may be written as 1 as well as 1.0.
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
        // Both languages are required. The contains tests must come before the [] accesses,
        // because [] on a const json object with an absent key is undefined behaviour.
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
        // Returned by reference after an error, so it must outlive the call, hence static. Callers
        // can loop over the result without a test; a failed read simply gives no rounds.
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

// Loads and parses one file and feeds its bytes to the running hash. An empty optional means that
// an error was recorded.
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
    // The hash takes the raw text before parsing, so even a change of white space or key order
    // gives another version. The calls must come in the same order on each load, or equal files
    // would give different digests.
    crypto_generichash_update(hash, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        errors.push_back(path.filename().string() + ": not valid JSON: " + e.what());
        return std::nullopt;
    }
}

// If j is not an object, each helper call reports that and returns its default, so no separate
// test is needed before the fields are read.
MonsterDef readMonster(const Reader& r, const json& j, const std::string& where) {
    MonsterDef m;
    m.kind = r.i(j, where, "kind");
    m.element = r.i(j, where, "element");
    m.hp = r.i(j, where, "hp");
    m.atk = r.i(j, where, "atk");
    m.def = r.i(j, where, "def");
    m.cd = r.i(j, where, "cd", 1);
    m.coin = r.i(j, where, "coin");
    // The drop is optional: without the key no error arises and m.drop keeps its initial state.
    // Once present, all three of its fields are required.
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
        // The id is read first so that later messages can name the land; areas and maps do the
        // same with theirs.
        std::string sw = "land " + std::to_string(st.id);
        st.name = r.local(s, sw, "name");
        st.resname = r.text(s, sw, "resname");
        st.nextStageID = r.i(s, sw, "nextStageID", -1);
        for (const json& a : r.array(s, sw, "areas")) {
            AreaDef ar;
            ar.id = r.i(a, sw + " area", "id");
            // The parent ids are copied from the enclosing objects and not read from the file, so
            // an area or map cannot disagree with its place in the tree.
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
                // Flags are written as numbers, where any non-zero value is true; a JSON true or
                // false would be refused as not a whole number.
                mp.instance = r.i(m, mw, "instance") != 0;
                mp.levelicon = r.text(m, mw, "levelicon");
                mp.isVerify = r.i(m, mw, "isVerify") != 0;
                // Read through integer() and not i(), because times need more than 32 bits to be
                // kept whole.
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
                    // The counter rises before it is used, so messages count from "bout 1". A
                    // malformed bout still takes its number, which keeps the numbers of later ones
                    // in step with the file.
                    std::string bw = mw + " bout " + std::to_string(++b);
                    if (!bout.is_array()) {
                        r.fail(bw, "not a list of monsters");
                        continue;
                    }
                    for (const json& mon : bout) mons.push_back(readMonster(r, mon, bw));
                    mp.bouts.push_back(std::move(mons));
                }
                // Each level is moved into its parent only when complete; mp must not be read
                // after this line, and ar and st follow the same rule below.
                ar.maps.push_back(std::move(mp));
            }
            st.areas.push_back(std::move(ar));
        }
        c.stages.push_back(std::move(st));
    }
}

void readSkills(const Reader& r, const json& root, Content& c) {
    // The first "skills" is the label for messages, the second the key in the file. Active and
    // leader skills share the file but go into separate lists, each with its own id space.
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
        // The default -1 lies inside the range of -1 to 4 that validateContent allows for leader
        // skills.
        k.element = r.i(s, w, "element", -1);
        k.type = r.i(s, w, "type");
        c.leaderSkills.push_back(std::move(k));
    }
}

void readPets(const Reader& r, const json& root, Content& c) {
    // Curve and factor entries are told apart by position, so the order in the file is kept. A bad
    // entry is reported and skipped.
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
        // A bad entry adds no slot. Unused slots must be written as -1, because validateContent
        // demands exactly five entries.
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
    // A missing block gives one error here instead of one for each field inside it. The
    // tutorialSkip and shop blocks are handled the same way.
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
    // Rows are appended in file order without sorting; validateContent later demands that they run
    // 1, 2, 3 and so on.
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
    if (const json* shop = r.field(root, "player", "shop")) {
        GameRules& g = c.rules;
        g.staminaRefillGems = r.i(*shop, "shop", "staminaRefillGems");
        g.bagExtendGems = r.i(*shop, "shop", "bagExtendGems");
        g.bagExtendSlots = r.i(*shop, "shop", "bagExtendSlots");
        g.bagSizeLimit = r.i(*shop, "shop", "bagSizeLimit");
        g.reliveGems = r.i(*shop, "shop", "reliveGems");
        for (const json& t : r.array(*shop, "shop", "goldTiles")) {
            // The shape is tested from left to right, so t[0] and t[1] are touched only when the
            // tile is a list of two. For example [10, 5000] becomes the pair of 10 gems and 5000
            // gold.
            if (!t.is_array() || t.size() != 2 || !t[0].is_number_integer() || !t[1].is_number_integer())
                r.fail("shop", "a gold tile is [gems, gold]");
            else g.goldTiles.emplace_back(t[0].get<int>(), t[1].get<int>());
        }
    }
}

// Reads one pool under the given key. With hasCost false the cost is not looked up at all, so the
// file need not hold it and p.cost keeps its initial value.
SummonPool readPool(const Reader& r, const json& root, const char* key, bool hasCost) {
    SummonPool p;
    const json* j = r.field(root, "summons", key);
    if (!j) return p;
    if (hasCost) p.cost = r.i(*j, key, "cost");
    p.level = r.i(*j, key, "level", 1);
    // Values in a braced list are evaluated from left to right, so errors about kind come before
    // those about weight.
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
        // A ranking of -1 marks the open-ended band, which validateContent wants in last place;
        // the bands keep their file order.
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
    // The arena rewards go into c.rules together with the shop prices, though they are read from a
    // different file.
    c.rules.arenaWinCoins = r.i(root, "arena", "winCoins");
    c.rules.arenaWinExperience = r.i(root, "arena", "winExperience");
    c.rules.arenaEnergyBonus = r.i(root, "arena", "energyBonus");
}

void readSocial(const Reader& r, const json& root, Content& c) {
    for (const json& m : r.array(root, "social", "friendMilestones")) {
        FriendMilestone fm;
        fm.friendNum = r.i(m, "milestone", "friendNum");
        const json* p = r.field(m, "milestone", "petId");
        // petId has two forms. The number 5 and the list [5] both give petIds with the single kind
        // 5, but only the list form sets fm.list, so the form used in the file is not lost.
        if (p && p->is_number_integer()) fm.petIds.push_back(p->get<int>());
        else if (p && p->is_array()) {
            fm.list = true;
            for (const json& k : *p)
                if (k.is_number_integer()) fm.petIds.push_back(k.get<int>());
        } else if (p) r.fail("milestone " + std::to_string(fm.friendNum), "petId is a kind or a list of kinds");
        c.milestones.push_back(std::move(fm));
    }
    c.rules.friendPointsPerMercenary = r.i(root, "social", "friendPointsPerMercenary");
    c.rules.friendPointsForLending = r.i(root, "social", "friendPointsForLending");
}

// Shared by three lists of the same layout. Only with typed set is a "type" field required;
// otherwise it.type keeps its initial value.
std::vector<NewsItem> readNewsList(const Reader& r, const json& root, const char* key, bool typed) {
    std::vector<NewsItem> out;
    for (const json& n : r.array(root, "news", key)) {
        NewsItem it;
        it.petID = r.i(n, key, "petID");
        it.imgUrl = r.text(n, key, "imgUrl");
        // The value may use all 32 bits unsigned, so it is read as 64 bits: 0xFF000000 is
        // 4278190080, which i() would refuse as above INT32_MAX. The cast below loses nothing for
        // a value that passes the range test.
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
        // Only the presence of the keys is tested here. If one holds something other than a text,
        // get throws; loadContent catches that, records it and leaves the rest of this file
        // unread.
        if (!l.is_object() || !l.contains("EN") || !l.contains("JP")) r.fail("ticker", "a line needs EN and JP");
        else c.ticker.push_back({l["EN"].get<std::string>(), l["JP"].get<std::string>()});
    }
    for (const json& b : r.array(root, "news", "banners"))
        c.banners.push_back({r.text(b, "banner", "imgUrl"), r.text(b, "banner", "version"), r.text(b, "banner", "response")});
    c.petNews = readNewsList(r, root, "petNews", true);
    c.summonNews = readNewsList(r, root, "summonNews", false);
    c.teamNews = readNewsList(r, root, "teamNews", false);
    // Notices end up in c.rules and not beside the news lists. Their ids are tested for being set
    // and unique in validateContent.
    for (const json& n : r.array(root, "news", "notices")) {
        Notice x;
        x.id = r.text(n, "notice", "id");
        const std::string w = "notice " + x.id;
        x.type = r.i(n, w, "type");
        x.content = r.local(n, w, "content");
        x.time = r.integer(n, w, "time");
        c.rules.notices.push_back(std::move(x));
    }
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
        // Pets are stored in file order with their slot as a field; whether the slots are valid
        // and slot 0 is filled is decided in validateContent.
        for (const json& t : r.array(p, w, "team"))
            n.team.push_back({r.i(t, w, "kind"), r.i(t, w, "level"), r.i(t, w, "position")});
        c.npcs.push_back(std::move(n));
    }
}

}  // namespace

// Returns either content or errors: result.content is assigned only at the very end, after all the
// steps have passed.
ContentResult loadContent(const std::filesystem::path& dir) {
    ContentResult result;
    // sodium_init may be called repeatedly and returns 1 when the library is already running, so
    // only a negative value is a failure.
    if (sodium_init() < 0) {
        result.errors.push_back("libsodium could not start");
        return result;
    }
    Content c;
    crypto_generichash_state hash;
    // An unkeyed hash with 16 bytes of output. The same length must be given to
    // crypto_generichash_final below.
    crypto_generichash_init(&hash, nullptr, 0, 16);
    using Fn = std::function<void(const Reader&, const json&, Content&)>;
    // This order fixes both the order of the messages and the order in which bytes enter the hash,
    // so changing it changes the version of unchanged content. The readers do not depend on each
    // other, as references are resolved only afterwards.
    const std::vector<std::pair<const char*, Fn>> files = {
        {"skills.json", readSkills}, {"pets.json", readPets},     {"world.json", readWorld},
        {"player.json", readPlayer}, {"summons.json", readSummons}, {"arena.json", readArena},
        {"social.json", readSocial}, {"news.json", readNews},     {"npcs.json", readNpcs},
    };
    for (const auto& [name, fn] : files) {
        auto j = readJson(dir / name, result.errors, &hash);
        // The error has already been recorded, so the remaining files are still read and their
        // mistakes reported in the same run.
        if (!j) continue;
        Reader r{name, &result.errors};
        try {
            fn(r, *j, c);
        } catch (const std::exception& ex) {
            result.errors.push_back(std::string(name) + ": " + ex.what());
        }
    }
    // Substitute values left by failed reads would set off misleading follow-up errors in the
    // checks, so those run only on content that was read without any.
    if (!result.errors.empty()) return result;

    // The indexes are built after the last file is read and before validateContent makes its
    // lookups by id.
    c.buildIndexes();
    result.errors = validateContent(c);
    if (!result.errors.empty()) return result;

    unsigned char digest[16];
    crypto_generichash_final(&hash, digest, sizeof digest);
    static const char* hex = "0123456789abcdef";
    c.version = "1.";
    // Uses the first four bytes of the digest, high half first: a byte 0xA3 adds "a3". The version
    // is thus "1." followed by eight hex digits.
    for (int i = 0; i < 4; ++i) {
        c.version += hex[digest[i] >> 4];
        c.version += hex[digest[i] & 15];
    }
    result.content = std::move(c);
    return result;
}

}  // namespace velmora::server
