/*
 * Matches the leader's and the mercenary's skill records against one kind, runs those whose
 * condition holds, and moves the turn on once their heads have landed. checkLeaderSkill collects
 * the heads that fired, hop animates them, and endStep picks the next step from the current
 * BattleState. A check without hops reaches endStep at once. m_generation ties delayed callbacks
 * to their battle: reset raises it, and callbacks holding an older number no longer hand the turn
 * on.
 */
#include "game/battle/LeaderSkillCheck.hpp"

#include <vector>

#include "game/battle/BattleState.hpp"
#include "game/battle/MonsterCell.hpp"
#include "game/battle/PlayerPetCell.hpp"
#include "game/controller/BattleController.hpp"
#include "game/controller/SkillController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/data/enum/LeaderSkillType.hpp"
#include "rt/time/Scheduler.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

// The result points into lskillDic itself, so it holds only while that entry stays there.
const LSkillVO* LeaderSkillCheck::recordOf(const PlayerPetCell* head) {
    if (!head || !head->petVO()) return nullptr;
    const auto& dic = PlayerData::instance().lskillDic;
    auto it = dic.find(head->petVO()->lskillId);
    return it == dic.end() ? nullptr : &it->second;
}

bool LeaderSkillCheck::answers(int recordType, int kind) {
    if (recordType == kind) return true;
    // The rule runs one way: a PROTECT_HP_5 record passes a PROTECT_HP_7 check, but a PROTECT_HP_7
    // record fails a PROTECT_HP_5 check.
    return kind == LeaderSkillType::PROTECT_HP_7 && recordType == LeaderSkillType::PROTECT_HP_5;
}

bool LeaderSkillCheck::checkReduceLSkill(const LSkillVO& record) const {
    if (record.element == -1) return true;
    for (const auto& c : BattleController::instance().monsterCellArr)
        if (c->currHP() > 0 && c->monster() && c->monster()->element == record.element) return true;
    return false;
}

bool LeaderSkillCheck::fire(const LSkillVO& record, int kind, const std::shared_ptr<PlayerPetCell>& head) {
    if (!answers(record.type, kind)) return false;
    BattleController& bc = BattleController::instance();
    SkillController& skills = SkillController::instance();
    const auto& pet = head->petVO();
    switch (kind) {
        case LeaderSkillType::ADD_ATTACK:
            if (head->currAttack() <= 0) return false;
            skills.useLeaderSkill(record.skillFun);
            return true;
        case LeaderSkillType::HEALING:
            if (bc.currHP() >= bc.totalHP()) return false;
            skills.useLeaderSkill(record.skillFun, pet->healCurrent);
            return true;
        case LeaderSkillType::ATTACK_BOUT:
            skills.useLeaderSkill(record.skillFun, head);
            return true;
        case LeaderSkillType::REDUCE_DAMAGE:
            if (!checkReduceLSkill(record)) return false;
            skills.useLeaderSkill(record.skillFun);
            return true;
        case LeaderSkillType::PROTECT_HP_7:
        case LeaderSkillType::PROTECT_HP_5:
            // Only while nobody has saved the player yet.
            if (bc.currHP() != 0) return false;
            // Raising the HP from 0 to 1 also shuts out the second holder: once the leader has
            // saved the player, the mercenary's turn in the same check sees 1 and does not fire.
            bc.setCurrHP(1);
            skills.useLeaderSkill(record.skillFun);
            return true;
        case LeaderSkillType::DELAY:
            skills.useLeaderSkill(record.skillFun);
            return true;
        default:
            // Kinds without an effect in battle.
            return false;
    }
}

void LeaderSkillCheck::checkLeaderSkill(int kind) {
    BattleController& bc = BattleController::instance();
    // Each check has its own count, shared with the tween callbacks that outlive this call. With
    // two hopping heads it goes 2, 1, 0, and the last landing hands over.
    auto left = std::make_shared<int>(0);
    if (!bc.isPVP && PlayerData::exists()) {
        std::vector<std::shared_ptr<PlayerPetCell>> fired;
        // A mercenary standing first is skipped here, since the branch below handles it under its
        // own friend condition.
        if (!bc.petHeadArr.empty() && bc.petHeadArr.front() != bc.mercenaryCell) {
            const auto& leader = bc.petHeadArr.front();
            if (const LSkillVO* rec = recordOf(leader.get()); rec && fire(*rec, kind, leader)) fired.push_back(leader);
        }
        const auto& merc = PlayerData::instance().mercenary;
        if (bc.mercenaryCell && merc && merc->isFriend && kind != LeaderSkillType::DELAY) {
            if (const LSkillVO* rec = recordOf(bc.mercenaryCell.get()); rec && fire(*rec, kind, bc.mercenaryCell))
                fired.push_back(bc.mercenaryCell);
        }
        for (auto& head : fired) hop(head, left);
        if (kind == LeaderSkillType::ATTACK_BOUT) {
            // The turn waits in this state for the extra hit; a routine that started none (a name
            // without a routine, or one of another kind) lets the turn go on at the next frame.
            BattleState::setCurrState(BattleState::CHECK_ATTACK_BOUT);
            if (!SkillController::instance().busy()) {
                // The number is compared again when the timeout runs, so a reset in between, or a
                // state that has already moved on, cancels the hand-over.
                const std::uint64_t gen = m_generation;
                rt::Scheduler::instance().setTimeout(0, [this, gen] {
                    if (gen == m_generation && BattleState::currState() == BattleState::CHECK_ATTACK_BOUT)
                        BattleController::instance().playerAttackComplete();
                });
            }
        }
    }
    // With no hop started, no landing will call endStep, so it is called here. In
    // CHECK_ATTACK_BOUT it does nothing, as that state is left through playerAttackComplete.
    if (*left == 0) endStep();
}

void LeaderSkillCheck::hop(const std::shared_ptr<PlayerPetCell>& head, const std::shared_ptr<int>& left) {
    // A head still hopping from an earlier check finishes that hop; this check does not wait on it.
    if (rt::Tween::isTweening(head.get())) return;
    ++*left;
    ++m_hopping;
    // This relies on the guard above: read in mid-hop, y would become a wrong resting place. A
    // head at 500 rises to 480 and returns to 500, 0.2 s each way.
    const double restY = head->y();
    const std::uint64_t gen = m_generation;
    std::weak_ptr<PlayerPetCell> weak = head;
    rt::TweenVars up;
    up.set("y", restY - kHopHeight);
    up.onComplete = [this, weak, left, restY, gen] {
        // The head always comes down again; only the hand-over belongs to this check's battle.
        auto h = weak.lock();
        if (!h) return;
        rt::TweenVars down;
        down.set("y", restY);
        down.onComplete = [this, left, gen] {
            // reset has already put m_hopping at 0, so a landing from before it must not count
            // down to -1.
            if (gen != m_generation) return;
            --m_hopping;
            if (--*left == 0) endStep();
        };
        rt::Tween::to(rt::TweenTarget::of(h), kHopTime, std::move(down));
    };
    rt::Tween::to(rt::TweenTarget::of(head), kHopTime, std::move(up));
}

void LeaderSkillCheck::endStep() {
    BattleController& bc = BattleController::instance();
    switch (BattleState::currState()) {
        case BattleState::FIX_ATTACK_WAIT:
            // The state changes before the check because the nested check may reach endStep at
            // once and must then find HEAL_WAIT; with the old state it would start the heal check
            // again.
            BattleState::setCurrState(BattleState::HEAL_WAIT);
            checkLeaderSkill(LeaderSkillType::HEALING);
            break;
        case BattleState::HEAL_WAIT: bc.resetHead(); break;
        default: break;
    }
}

}  // namespace velmora
