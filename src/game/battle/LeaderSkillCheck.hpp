#pragma once
#include <cstdint>
#include <memory>

#include "game/data/vo/LSkillVO.hpp"
#include "org/core/Singleton.hpp"

namespace velmora {

class PlayerPetCell;

// The battle's look for one kind of leader skill at its moment of the turn. The holders are the
// leader (the first head) and, while the chosen mercenary is a friend, the mercenary's head; a
// holder whose record is of the kind and whose condition holds runs the record's routine (through
// the skill controller) and hops. After the hops the check hands the turn on: from the attack
// bonus to the heal bonus, from the heal bonus to the pets' missiles. Nothing fires in the arena.
class LeaderSkillCheck : public Singleton<LeaderSkillCheck> {
public:
    explicit LeaderSkillCheck(Token) {}

    void checkLeaderSkill(int kind);
    // Whether a damage-reducing record answers to the bout: a living monster has its element,
    // or the record answers to every element (-1).
    bool checkReduceLSkill(const LSkillVO& record) const;
    // The leader-skill record of the head's pet, or null.
    static const LSkillVO* recordOf(const PlayerPetCell* head);
    // Whether a record of that type answers to a check of that kind. A skill that saves the
    // player from 50 % also saves from 70 % and more.
    static bool answers(int recordType, int kind);

    // Holders of the latest checks still hopping.
    int hopping() const { return m_hopping; }
    // Forgets running hops and pending hand-overs (the battle was cleared).
    void reset() { ++m_generation, m_hopping = 0; }

    static constexpr double kHopHeight = 20, kHopTime = 0.2;

private:
    // Runs the routine when the holder's condition holds; true when it fired.
    bool fire(const LSkillVO& record, int kind, const std::shared_ptr<PlayerPetCell>& head);
    void hop(const std::shared_ptr<PlayerPetCell>& head, const std::shared_ptr<int>& left);
    void endStep();

    int m_hopping = 0;
    std::uint64_t m_generation = 0;
};

}  // namespace velmora
