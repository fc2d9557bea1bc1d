#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/controller/SkillController.hpp"

using namespace velmora;

namespace {

// The path starts at the source directory, so the working directory does not matter. A missing
// file gives the parser empty input, which throws.
nlohmann::json content(const char* file) {
    std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "server/content" / file);
    return nlohmann::json::parse(in);
}

}  // namespace

// The stand-in server's dictionary names only routines the battle has, and names each of them.
TEST(SkillDictionary, EveryRoutineNameIsServedAndEveryServedNameHasARoutine) {
    const auto skills = content("skills.json");
    SkillController& ctrl = SkillController::instance();
    // Sets, because several skills may share one routine: names are compared, not entries.
    std::set<std::string> active, leader;
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(skills["skills"].empty());
    for (const auto& s : skills["skills"]) {
        const std::string name = s["skillFun"];
        EXPECT_TRUE(ctrl.hasRoutine(name)) << "active skill " << s["id"] << " names \"" << name << "\"";
        active.insert(name);
    }
    for (const auto& s : skills["leaderSkills"]) {
        const std::string name = s["skillFun"];
        EXPECT_TRUE(ctrl.hasLeaderRoutine(name)) << "leader skill " << s["id"] << " names \"" << name << "\"";
        leader.insert(name);
    }
    for (const auto& name : ctrl.routineNames()) EXPECT_TRUE(active.count(name)) << "no active skill uses " << name;
    for (const auto& name : ctrl.leaderRoutineNames())
        EXPECT_TRUE(leader.count(name)) << "no leader skill uses " << name;
    EXPECT_EQ(ctrl.routineNames().size(), 59u);
    EXPECT_EQ(ctrl.leaderRoutineNames().size(), 38u);
}

// A pet kind of the stand-in carries every routine, so every skill can be seen in play.
TEST(SkillDictionary, EveryRoutineIsCarriedBySomePetKind) {
    const auto skills = content("skills.json");
    const auto pets = content("pets.json");
    std::map<int, std::string> activeById, leaderById;
    for (const auto& s : skills["skills"]) activeById[s["id"]] = s["skillFun"];
    for (const auto& s : skills["leaderSkills"]) leaderById[s["id"]] = s["skillFun"];
    std::set<std::string> carried;
    for (const auto& k : pets["kinds"]) {
        carried.insert(activeById[k["skillId"]]);
        // -1 stands for no leader skill. Looking it up would add an empty entry to the map.
        if (k["lskillId"] != -1) carried.insert(leaderById[k["lskillId"]]);
    }
    SkillController& ctrl = SkillController::instance();
    for (const auto& name : ctrl.routineNames()) EXPECT_TRUE(carried.count(name)) << "no pet kind carries " << name;
    for (const auto& name : ctrl.leaderRoutineNames()) EXPECT_TRUE(carried.count(name)) << "no pet kind carries " << name;
}
