#pragma once
#include <memory>
#include <vector>

#include "lib/quest/IQuestFuze.hpp"

namespace velmora {

// A condition group: a quest, or a sub-group nested into a quest or another group through a
// FuzeFireCondition. Hold it in a std::shared_ptr: its conditions and its fire target refer back
// to it weakly.
class QuestFuze : public IQuestFuze, public std::enable_shared_from_this<QuestFuze> {
public:
    QuestFuze() = default;

    const Conditions& conditions() const override { return m_conditions; }
    void setConditions(Conditions conditions) override { m_conditions = std::move(conditions); }
    std::shared_ptr<QuestObject> fireQuest() const override { return m_fireQuest.lock(); }
    void setFireQuest(std::weak_ptr<QuestObject> quest) override { m_fireQuest = std::move(quest); }
    std::shared_ptr<IQuestCombustible> fireTarget() const override;
    void setFireTarget(std::weak_ptr<IQuestCombustible> target) override;

    // ok starts true; sufficient conditions that hold pass the group at once, necessary ones
    // that fail fail it; `except` is skipped. A group already being checked further up the same
    // call (a circle of waits) counts as not passing.
    bool checkFire(const IQuestCondition* except = nullptr, bool doFire = true) override;
    // From a sub-group S: re-checks this group with the condition waiting on S excepted (and
    // fires on when it passes). Nothing without a source or without such a condition.
    void fire(IQuestCombustible* source = nullptr) override;
    std::vector<std::shared_ptr<QuestProgress>> progresses() const override;

protected:
    // The group's own rule, without the guard.
    bool combine(const IQuestCondition* except, bool doFire);
    // The first FuzeFireCondition whose target is `source`, or null.
    const IQuestCondition* conditionWaitingOn(const IQuestCombustible* source) const;
    bool m_selfTarget = false;  // a quest fires into itself

private:
    Conditions m_conditions;
    std::weak_ptr<QuestObject> m_fireQuest;
    std::weak_ptr<IQuestCombustible> m_fireTarget;
    bool m_checking = false;
};

}  // namespace velmora
