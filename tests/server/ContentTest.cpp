// The shipped content loads and passes every check; edited copies with one fault each are refused.
#include "ContentChecks.hpp"
#include "ContentReader.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

using namespace velmora::server;

namespace {

// Loaded once on first use and kept for the whole run, so the reference stays valid. It relies on
// the load having succeeded. The content is shared between tests, so a test that edits must work
// on a copy.
const Content& shipped() {
    static const ContentResult r = loadContent(VELMORA_SERVER_CONTENT);
    return *r.content;
}

// True if at least one message contains the text. An empty list gives false, and further messages
// beside the matching one do no harm.
bool anyErrorContains(const std::vector<std::string>& errors, const std::string& part) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
}

}  // namespace

TEST(ServerContent, ShippedContentLoadsWithoutErrors) {
    ContentResult r = loadContent(VELMORA_SERVER_CONTENT);
    // The errors are reported before the assertion below can end the test, so a failed load shows
    // its reasons.
    for (const auto& e : r.errors) ADD_FAILURE() << e;
    ASSERT_TRUE(r.content.has_value());
    const Content& c = *r.content;
    EXPECT_EQ(c.kinds.size(), 60u);
    EXPECT_GE(c.npcs.size(), 30u);
    EXPECT_FALSE(c.version.empty());
    // The tutorial levels 1-5 lie in land 1, level 1 in area 1; land 99 holds event levels.
    for (int id = 1; id <= 5; ++id) {
        // The lookup gives null for an unknown id, so this must end the test before the next line
        // follows the pointer.
        ASSERT_NE(c.map(id), nullptr);
        EXPECT_EQ(c.map(id)->stageId, 1);
    }
    EXPECT_EQ(c.map(1)->areaId, 1);
    int events = 0, maps = 0, areas = 0;
    for (const StageDef& s : c.stages)
        for (const AreaDef& a : s.areas) {
            ++areas;
            for (const MapDef& m : a.maps) {
                ++maps;
                // Only one direction is checked: an event level outside land 99 fails, while an
                // ordinary level inside it would pass.
                if (m.instance) {
                    ++events;
                    EXPECT_EQ(s.id, 99);
                }
            }
        }
    EXPECT_GE(areas, 6);
    EXPECT_GE(maps, 30);
    EXPECT_GE(events, 1);
    // The prices the calls charge are read from the files, not defaulted.
    EXPECT_EQ(c.rules.reliveGems, 1);
    EXPECT_EQ(c.rules.bagSizeLimit, 200);
    EXPECT_EQ(c.rules.goldTiles.size(), 6u);
    EXPECT_EQ(c.rules.arenaWinCoins, 300);
    EXPECT_EQ(c.rules.friendPointsPerMercenary, 10);
    ASSERT_EQ(c.rules.notices.size(), 1u);
    EXPECT_FALSE(c.rules.notices[0].content.jp.empty());
}

// Two separate loads must agree, so the version may depend on the files but not on anything that
// differs from load to load.
TEST(ServerContent, VersionIsStableForTheSameFiles) {
    ContentResult a = loadContent(VELMORA_SERVER_CONTENT);
    ContentResult b = loadContent(VELMORA_SERVER_CONTENT);
    ASSERT_TRUE(a.content && b.content);
    EXPECT_EQ(a.content->version, b.content->version);
}

TEST(ServerContent, KindsMatchTheSharedPetList) {
    // The artwork generators draw h_NNN/m_NNN from tools/pets.json: ids, elements and rarities must agree.
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tools/pets.json");
    ASSERT_TRUE(in.good());
    nlohmann::json j = nlohmann::json::parse(in);
    // The loop below goes from the pet list to the content only. Without equal sizes, a kind that
    // exists only in the content would go unnoticed.
    ASSERT_EQ(j["pets"].size(), shipped().kinds.size());
    for (const auto& p : j["pets"]) {
        const PetKind* k = shipped().kind(p["id"].get<int>());
        ASSERT_NE(k, nullptr) << p["id"];
        EXPECT_EQ(k->element, p["element"].get<int>());
        EXPECT_EQ(k->rare, p["rare"].get<int>());
        EXPECT_EQ(k->evoTo, p["evoTo"].get<int>());
        EXPECT_EQ(k->name.en, p["name"]["EN"].get<std::string>());
    }
}

TEST(ServerContent, EditedContentWithOneFaultIsRefused) {
    struct Case {
        const char* what;
        // Applied to content already in memory, so these cases test the validation and not the
        // reading of files.
        std::function<void(Content&)> edit;
        // A fragment of the message, long enough to show that the intended check fired and not
        // some other one.
        const char* expected;
    };
    // Several edits lean on the order of the shipped data. The loop closes only because the first
    // kind's evolution chain reaches the fourth, and pop_back removes land 99 only while it is the
    // last land. The npc case also cuts the team to one member, so that nobody else can be the
    // leader once that member is moved to position 4.
    const std::vector<Case> cases = {
        {"duplicate kind id", [](Content& c) { c.kinds[1].id = c.kinds[0].id; }, "defined twice"},
        {"missing skill", [](Content& c) { c.kinds[0].skillId = 9999; }, "skill 9999 does not exist"},
        {"missing leader skill", [](Content& c) { c.kinds[0].lskillId = 9999; }, "leader skill 9999"},
        {"evolution loop", [](Content& c) { c.kinds[3].evoTo = c.kinds[0].id; }, "evolution chain loops"},
        {"evolution into nothing", [](Content& c) { c.kinds[0].evoTo = 777; }, "evolves into a missing kind"},
        {"unknown routine", [](Content& c) { c.skills[0].skillFun = "fireBreathe"; }, "unknown routine"},
        {"leader type mismatch", [](Content& c) { c.leaderSkills[0].type = 3; }, "type does not match"},
        {"monster of unknown kind", [](Content& c) { c.stages[0].areas[0].maps[0].bouts[0][0].kind = 999; },
         "monster kind 999"},
        {"next map missing", [](Content& c) { c.stages[0].areas[0].maps[0].nextMapID = 5000; }, "next map does not exist"},
        {"bad colour mask", [](Content& c) { c.stages[0].areas[0].maps[0].colorType = "1111"; }, "colorType"},
        {"tutorial map moved", [](Content& c) { c.stages[0].areas[0].maps[0].stageId = 2; }, "not in land 1"},
        {"land 99 missing", [](Content& c) { c.stages.pop_back(); }, "land 99 is missing"},
        {"summon of unknown kind", [](Content& c) { c.gemSummon.pool[0].kind = 4242; }, "summon kind 4242"},
        {"milestone pet missing", [](Content& c) { c.milestones[0].petIds = {4343}; }, "milestone pet 4343"},
        {"npc bad name", [](Content& c) { c.npcs[0].name = "bad name!"; }, "naming rule"},
        {"npc without leader", [](Content& c) { c.npcs[0].team[0].position = 4; c.npcs[0].team.resize(1); }, "no leader"},
        {"prize band not open-ended", [](Content& c) { c.prizes.back().ranking = 9999; }, "open-ended"},
        {"first pet choice missing", [](Content& c) { c.start.firstPets = {1, 5}; }, "kind 9"},
        {"free relive", [](Content& c) { c.rules.reliveGems = 0; }, "at least one gem"},
        {"bag limit below the start", [](Content& c) { c.rules.bagSizeLimit = c.start.bagSizeMax - 1; }, "bag size limit"},
        {"empty gold shop", [](Content& c) { c.rules.goldTiles.clear(); }, "no gold tiles"},
        {"negative arena reward", [](Content& c) { c.rules.arenaWinCoins = -1; }, "negative arena win reward"},
        {"notice id twice", [](Content& c) { c.rules.notices.push_back(c.rules.notices.at(0)); }, "notice ids"},
    };
    for (const Case& tc : cases) {
        // A fresh copy for each case keeps the faults from adding up.
        Content c = shipped();
        tc.edit(c);
        // Must follow the edit: ids and entries have just changed, and lookups built before would
        // still describe the unedited content.
        c.buildIndexes();
        std::vector<std::string> errors = validateContent(c);
        EXPECT_TRUE(anyErrorContains(errors, tc.expected)) << tc.what << ": " << (errors.empty() ? "no error" : errors[0]);
    }
}

// Five faults in four files are placed in a copy of the content folder. One load has to report
// them all, each under its file name, and hand back no content.
TEST(ServerContent, BadFilesAreReportedByName) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder. A
    // leftover from an earlier process with the same id is removed first.
    fs::path dir = fs::temp_directory_path() / ("velmora_content_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // copy_file takes plain files, so the content folder has to stay flat: a subfolder would make
    // this throw.
    for (const auto& e : fs::directory_iterator(VELMORA_SERVER_CONTENT)) fs::copy_file(e.path(), dir / e.path().filename());
    {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the load.
        std::ofstream(dir / "arena.json") << "{ \"season\": ";  // truncated
    }
    fs::remove(dir / "news.json");
    {
        std::ifstream in(dir / "skills.json");
        // The whole file has to be parsed before the same path is opened for writing below, since
        // opening it empties it.
        nlohmann::json j = nlohmann::json::parse(in);
        j["skills"][0]["cd"] = "five";
        std::ofstream(dir / "skills.json") << j.dump();
    }
    {
        std::ifstream in(dir / "player.json");
        nlohmann::json j = nlohmann::json::parse(in);
        // Two faults in one section, a missing value and a number given as a string. Both are
        // expected below, so the reader must go on after the first.
        j["shop"].erase("reliveGems");
        j["shop"]["bagSizeLimit"] = "200";
        std::ofstream(dir / "player.json") << j.dump();
    }
    ContentResult r = loadContent(dir);
    EXPECT_FALSE(r.content.has_value());
    EXPECT_TRUE(anyErrorContains(r.errors, "player.json: shop: missing \"reliveGems\""));
    EXPECT_TRUE(anyErrorContains(r.errors, "player.json: shop: \"bagSizeLimit\" is not a whole number"));
    EXPECT_TRUE(anyErrorContains(r.errors, "arena.json: not valid JSON"));
    EXPECT_TRUE(anyErrorContains(r.errors, "news.json: cannot be read"));
    EXPECT_TRUE(anyErrorContains(r.errors, "skills.json: skill 1: \"cd\" is not a whole number"));
    fs::remove_all(dir);
}

// A coarse battle estimate for the first land: the tutorial team (a first pet at level 1, the eggs the
// earlier tutorial levels drop, and from level 2 on the weakest mercenary) deals its summed attack
// each turn; monsters strike every cd turns. The team must win every level of land 1 with HP to
// spare, and tutorial monsters must live through at least two moves per bout (the scripted steps).
TEST(ServerContent, NewPlayerCanFinishTheTutorialAndTheFirstLand) {
    const Content& c = shipped();
    // The lowest level wins, and the earliest entry on a tie. Only the first member of that team
    // is borrowed as the mercenary.
    const NpcPlayer* weakest = &c.npcs.front();
    for (const NpcPlayer& n : c.npcs)
        if (n.level < weakest->level) weakest = &n;
    for (int first : c.start.firstPets) {
        // Pairs of kind and level. The team carries over from level to level and grows by the eggs
        // dropped, and each choice of first pet starts again from one pet.
        std::vector<std::pair<int, int>> team = {{first, c.start.firstPetLevel}};
        for (const StageDef& s : c.stages) {
            if (s.id != 1) continue;
            for (const AreaDef& a : s.areas)
                for (const MapDef& m : a.maps) {
                    // A copy, so the mercenary helps in this level without joining the team for
                    // good.
                    std::vector<std::pair<int, int>> fighting = team;
                    if (m.id >= 2) fighting.emplace_back(weakest->team[0].kind, weakest->team[0].level);
                    // The mercenary was added last, so it is the first to go: a team that already
                    // has six pets of its own fights without it.
                    if (fighting.size() > 6) fighting.resize(6);
                    double hp = 0, atk = 0;
                    for (auto [kind, lv] : fighting) {
                        const PetKind* k = c.kind(kind);
                        ASSERT_NE(k, nullptr);
                        // Stats grow in a straight line from level 1. With a base of 100 and 10
                        // per level, level 1 gives 100 and level 5 gives 140.
                        hp += k->hpBasic + k->hpInc * (lv - 1);
                        atk += k->atkBasic + k->atkInc * (lv - 1);
                    }
                    // Kept outside the loop over the bouts, because damage adds up through the
                    // level and nothing heals between bouts in this estimate.
                    double taken = 0;
                    for (const auto& bout : m.bouts) {
                        double boutHp = 0;
                        for (const MonsterDef& mon : bout) boutHp += mon.hp;
                        // A started turn counts in full: 250 HP against an attack of 100 takes 3
                        // turns. The HP of a bout is pooled, so no attack is lost on a monster
                        // that is already down.
                        const int turns = static_cast<int>(std::ceil(boutHp / atk));
                        if (m.id <= 5) {
                            EXPECT_GE(turns, 2) << "map " << m.id << " bout falls in one move";
                        }
                        // Each monster is counted as striking through the whole bout, even if it
                        // would fall early, so the damage is estimated on the high side.
                        for (const MonsterDef& mon : bout) taken += mon.atk * (turns / mon.cd);
                    }
                    // A fifth of the HP has to be left: a team with 1000 HP must take less than
                    // 800 over all bouts.
                    EXPECT_LT(taken, hp * 0.8) << "first pet " << first << " loses map " << m.id;
                    // Tutorial levels always drop their egg: it joins the team.
                    if (m.id <= 5)
                        for (const MonsterDef& mon : m.bouts.back())
                            if (mon.drop.type == 3 && mon.drop.rate >= 1.0) team.emplace_back(mon.drop.value, 1);
                }
        }
    }
}

// Pictures the content names exist in the shipped resource library (SVG or PNG).
TEST(ServerContent, EveryPictureTheContentNamesExists) {
    namespace fs = std::filesystem;
    const fs::path dir = VELMORA_DEFAULT_PICTURES;
    // Either format will do. An empty name is not skipped but looked up as ".svg" or ".png", so a
    // forgotten name shows up as a missing picture.
    auto exists = [&](const std::string& name) { return fs::exists(dir / (name + ".svg")) || fs::exists(dir / (name + ".png")); };
    // A set, because levels and kinds can share pictures: each name is then checked and reported
    // once.
    std::set<std::string> names;
    const Content& c = shipped();
    for (const StageDef& s : c.stages) {
        names.insert(s.resname);
        for (const AreaDef& a : s.areas) {
            names.insert(a.resname);
            names.insert(a.levelicon);
            for (const MapDef& m : a.maps) {
                names.insert(m.background);
                names.insert(m.levelicon);
            }
        }
    }
    char buf[16];
    for (const PetKind& k : c.kinds) {
        names.insert(k.eggStyle);
        names.insert(k.background);
        for (const char* prefix : {"h_", "m_"}) {
            // Ids are padded to three digits, so kind 7 needs h_007 and m_007.
            std::snprintf(buf, sizeof buf, "%s%03d", prefix, k.id);
            names.insert(buf);
        }
    }
    // Pictures with the b_ prefix are required only for the pets offered as a first choice, for
    // example b_009 for kind 9.
    for (int first : c.start.firstPets) {
        std::snprintf(buf, sizeof buf, "b_%03d", first);
        names.insert(buf);
    }
    // The check doesn't stop at the first failure, so one run lists all missing pictures.
    for (const std::string& n : names) EXPECT_TRUE(exists(n)) << "picture " << n << " is missing";
}
