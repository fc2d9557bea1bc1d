/*
 * Turns the loaded Content into nested positional arrays for the client, with texts picked by the
 * language flag. buildDictionary walks the content once and uses mapRow and speciesRow for the two
 * widest rows, while the small helpers above them encode times that may be absent. Nothing here
 * keeps state; GameService holds the built value per language. Values carry no names, so a
 * position is a field's only identity.
 */
#include "Dictionary.hpp"

namespace velmora::server {
namespace {

// Any negative time collapses to -1, so -5 is sent as -1 too, while 0 goes out as 0.
WireValue seconds(std::int64_t s) {
    // -1 stays a negative int; times beyond 32 bits travel as binary64.
    if (s < 0) return WireValue(-1);
    return WireValue(s);
}

// A drop window bound: an "H:MM" text, or -1 when the level has none.
WireValue dropTime(const std::string& hm) { return hm.empty() ? WireValue(-1) : WireValue(hm); }

}  // namespace

// Flags go out as the integers 1 and 0, and of the bouts only their count is sent.
WireValue mapRow(const MapDef& m, bool jp) {
    return WireValue::array({m.id, m.name.get(jp), m.background, m.music, m.staminaCost, m.instance ? 1 : 0,
                             m.levelicon, m.isVerify ? 1 : 0, seconds(m.startTime), seconds(m.endTime),
                             m.intervalTime, m.continueTime, static_cast<int>(m.bouts.size()), m.nextMapID,
                             m.colorType, dropTime(m.dropStartTime), dropTime(m.dropEndTime), m.droprate, m.storyID});
}

WireValue speciesRow(const PetKind& k, bool jp) {
    // These 20 values fill positions 0 to 19, so the evolution materials below start at 20.
    WireValue row = WireValue::array({k.id, k.name.get(jp), k.petDesc.get(jp), k.element, k.categoryType, k.rare,
                                      k.star, k.evoLV, k.evoTo, k.lvMax, k.upgradeType, k.cost, k.hpBasic,
                                      WireValue::number(k.hpInc), k.atkBasic, WireValue::number(k.atkInc),
                                      k.healBasic, WireValue::number(k.healInc), k.skillId, k.lskillId});
    // Exactly five slots, padded with -1, keep expOut at position 25: materials {7, 9} give 7, 9,
    // -1, -1, -1. A sixth material would be dropped.
    for (int i = 0; i < 5; ++i) row.push(i < static_cast<int>(k.evoMaterials.size()) ? k.evoMaterials[static_cast<std::size_t>(i)] : -1);
    row.push(k.expOut);
    row.push(k.coinOut);
    row.push(k.background);
    row.push(k.evalutionCost);
    row.push(k.eggStyle);
    row.push(k.maxStars);
    return row;
}

WireValue buildDictionary(const Content& c, bool jp) {
    WireValue stages = WireValue::array();
    for (const StageDef& s : c.stages) {
        WireValue srow = WireValue::array({s.id, s.name.get(jp), s.resname, s.nextStageID});
        for (const AreaDef& a : s.areas) {
            // Maps follow the 14 fixed values directly, without an array of their own, so an
            // area's first map is at position 14. Areas likewise start at position 4 of their
            // stage row.
            WireValue arow = WireValue::array({a.id, a.name.get(jp), a.resname, a.levelicon, a.x, a.y, a.stageX,
                                               a.stageY, a.direction, a.arrowX, a.arrowY, a.bannerX, a.bannerY,
                                               a.nextAreaID});
            for (const MapDef& m : a.maps) arow.push(mapRow(m, jp));
            srow.push(std::move(arow));
        }
        stages.push(std::move(srow));
    }
    WireValue skills = WireValue::array();
    for (const SkillDef& s : c.skills)
        skills.push(WireValue::array({s.id, s.name.get(jp), s.description.get(jp), s.initLevel, s.levelMax, s.cd,
                                      s.overlap, s.useMore, s.skillFun, s.type, s.addition}));
    WireValue leaders = WireValue::array();
    for (const LeaderSkillDef& s : c.leaderSkills)
        leaders.push(WireValue::array({s.id, s.name.get(jp), s.description.get(jp), s.overlap, s.skillFun, s.element, s.type}));
    WireValue species = WireValue::array();
    for (const PetKind& k : c.kinds) species.push(speciesRow(k, jp));
    WireValue prizes = WireValue::array();
    for (const ArenaPrize& p : c.prizes) {
        WireValue row = WireValue::array({p.ranking, p.gold, p.diamond});
        // Four id and amount pairs, zero-filled, make each prize row 11 values long however many
        // pets it has.
        for (std::size_t i = 0; i < 4; ++i) {
            row.push(i < p.pets.size() ? p.pets[i].first : 0);
            row.push(i < p.pets.size() ? p.pets[i].second : 0);
        }
        prizes.push(std::move(row));
    }
    const ArenaSeason& s = c.season;
    // The single season is wrapped in an outer array because the reply holds a list of season
    // rows.
    WireValue seasons = WireValue::array({WireValue::array({s.actId, s.actType, seconds(s.startTime), seconds(s.endTime),
                                                            s.continuedTime, s.intervalTime, s.costDiamondCount})});
    WireValue milestones = WireValue::array();
    for (const FriendMilestone& m : c.milestones) {
        WireValue pet;
        if (m.list) {
            pet = WireValue::array();
            for (int k : m.petIds) pet.push(k);
        } else {
            // A plain number instead of a one-element array; front() needs petIds to be non-empty
            // here.
            pet = WireValue(m.petIds.front());
        }
        milestones.push(WireValue::array({m.friendNum, pet}));
    }
    // The empty array holds the calendar's place, so milestones stay at position 8.
    return WireValue::array({c.version, stages, skills, leaders, species, prizes, seasons, WireValue::array(), milestones});
}

}  // namespace velmora::server
