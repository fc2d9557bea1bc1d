#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"
#include "rt/display/DisplayObject.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class MonsterCell;
class PlayerPetCell;

// The battle's skills: the active skill of each head (offered once charged, run by the routine
// its record names), the leader-skill routines, the gem spell and the debug strike. Routines are
// found by name, letter for letter; a name without a routine does nothing. They share one
// machinery of missiles, hit effects and the return to the battle. Kept for the life of the app.
class SkillController : public Singleton<SkillController> {
public:
    explicit SkillController(Token);
    ~SkillController();

    // Presses on the head go to doSkillClick, releasing or leaving it hides the skill tooltip;
    // only while skills are on. Offering a head again replaces its earlier wiring.
    void addSkillLister(const std::shared_ptr<PlayerPetCell>& head);
    // The press on a head: the confirmation of a charged skill, else the tooltip.
    void doSkillClick(PlayerPetCell* head);
    // OK of the confirmation: the charge is spent and the routine runs.
    void confirmUseSkill();
    // Cancel of the confirmation: the head stays charged.
    void notUserSkill();

    // The skill lesson of the tutorial is running.
    bool isSkillHelp = false;
    // The head whose skill is offered or running (null otherwise).
    PlayerPetCell* skillPet() const { return m_skillPet.get(); }

    // --- routines by name ---
    bool hasRoutine(const std::string& name) const { return m_routines.count(name) != 0; }
    bool hasLeaderRoutine(const std::string& name) const { return m_leaderRoutines.count(name) != 0; }
    std::vector<std::string> routineNames() const;
    std::vector<std::string> leaderRoutineNames() const;
    // Runs the active routine of that name; false (and nothing done) when there is none.
    bool runRoutine(const std::string& name);
    // Runs the leader routine of that name with its argument: a number (a heal value), or the
    // holder's head; -1 and null mean none. A name without a routine does nothing.
    void useLeaderSkill(const std::string& name, int argument = -1);
    void useLeaderSkill(const std::string& name, const std::shared_ptr<PlayerPetCell>& holder);

    // The gem spell: a share of every monster's HP.
    void spellHurtEnemy();
    // The debug strike: every head hits every monster for 10000.
    void debugStrikeAll();

    // --- shared machinery ---
    // Missiles from skillPet's head (the stage point (0, 0) without one) to every monster, or to
    // the target only; when all have arrived, the hits land (thenHit) or the skill ends.
    void missleAllMonster(MonsterCell* target = nullptr, bool thenHit = true);
    // The fog: the element effect on every monster without missiles; the skill ends after it.
    void playAttackEffect();
    void addAllMonsterCD(int n);
    void allMonsterPosion(int amount);
    void breakAllMonsterDef(int turns, double factor);

    // True while skill missiles fly or skill hit or fog effects play.
    bool busy() const { return !m_groups.empty() || m_outstanding > 0 || m_fogOutstanding > 0 || m_settling; }
    // Missiles in flight (tests and the effect layer's owners).
    std::size_t missilesInFlight() const;

    // Forgets everything running: the battle was cleared. Pending callbacks do nothing afterwards.
    void reset();

private:
    struct MissileGroup {
        std::vector<std::shared_ptr<rt::DisplayObject>> missiles;
        int remaining = 0;
        int element = 0;
        bool thenHit = true;
    };
    using Routine = std::function<void()>;
    using LeaderRoutine = std::function<void(int, const std::shared_ptr<PlayerPetCell>&)>;

    void registerRoutines();
    void registerLeaderRoutines();
    void wireHead(const std::shared_ptr<PlayerPetCell>& head);

    // The routine families.
    void breath(int k, int element);
    void blaster(int k);
    void ball(int base, int element);
    void gravity(double f);
    void fog(int k);
    void healPlayer(int value);
    void shock(int n);
    void stance(int turns);
    void defenceBreak(double f);
    void conversion(int from, int to);
    void refreshBoard();
    // Leader routine families.
    void raiseAttack(int element, double factor);
    void lowerAttack(int element, double factor);
    void attackBout(const std::shared_ptr<PlayerPetCell>& holder, double factor);
    void addMoveTime(int seconds);

    void groupArrived(std::uint64_t id);
    void missleOver();
    void attackMonsters(int element);
    void animationComplete();
    // After the last hit effect: once no monster's HP bar runs any more, the battle goes on.
    void settle();
    void finishHits();
    void attackEffectOver();
    void scheduleEnd(std::function<void()> fn, std::int64_t ms = 0);
    int skillPetElement() const;
    int attackOf(const PlayerPetCell& head) const;

    std::shared_ptr<PlayerPetCell> m_skillPet;
    std::map<std::string, Routine> m_routines;
    std::map<std::string, LeaderRoutine> m_leaderRoutines;
    std::map<std::uint64_t, MissileGroup> m_groups;
    std::uint64_t m_nextGroup = 1;
    int m_outstanding = 0;
    int m_fogOutstanding = 0;
    bool m_settling = false;
    // The low-end tutorial's one delay that stands for the hit effects.
    std::uint64_t m_delayId = 0;
    // Bumped by reset: callbacks of an earlier generation do nothing.
    std::uint64_t m_generation = 0;
    struct Wiring {
        std::weak_ptr<PlayerPetCell> head;
        std::vector<rt::ListenerId> ids;
    };
    std::map<int, Wiring> m_wired;
};

}  // namespace velmora
