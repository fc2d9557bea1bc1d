/*
 * Looks content up by id through maps that store positions in the content vectors, and player
 * levels directly by position. buildIndexes must run once the vectors are filled, and again after
 * entries move, because the lookups follow stored positions unchecked. An unknown id or level
 * gives null.
 */
#include "Content.hpp"

#include <algorithm>

namespace velmora::server {

void Content::buildIndexes() {
    kindIndex.clear();
    skillIndex.clear();
    leaderIndex.clear();
    mapIndex.clear();
    // emplace keeps the first entry of a repeated id, here and in the loops below.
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
    // Level 1 is at index 0, so the list must run upwards from 1 without gaps.
    if (lv < 1 || lv > static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<std::size_t>(lv - 1)];
}
int Content::petExpRequire(const PetKind& k, int lv) const {
    // Must precede the clamp, whose upper bound would otherwise fall below 1.
    if (petExpCurve.empty()) return 0;
    std::size_t idx = static_cast<std::size_t>(std::clamp(lv, 1, static_cast<int>(petExpCurve.size())) - 1);
    double factor = (k.rare >= 0 && k.rare < static_cast<int>(rareExpFactor.size())) ? rareExpFactor[k.rare] : 1.0;
    // Fractions are cut off: 15 at factor 1.5 gives 22.
    return static_cast<int>(petExpCurve[idx] * factor);
}


}  // namespace velmora::server
