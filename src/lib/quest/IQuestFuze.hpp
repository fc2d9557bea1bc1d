#pragma once
#include <memory>
#include <vector>

#include "lib/quest/IQuestCombustible.hpp"
#include "lib/quest/IQuestCondition.hpp"

namespace velmora {

class QuestObject;

// A group of conditions that reports to a quest and fires when they hold.
class IQuestFuze : public IQuestCombustible {
public:
    using Conditions = std::vector<std::shared_ptr<IQuestCondition>>;

    virtual const Conditions& conditions() const = 0;
    virtual void setConditions(Conditions conditions) = 0;
    virtual std::shared_ptr<QuestObject> fireQuest() const = 0;
    virtual void setFireQuest(std::weak_ptr<QuestObject> quest) = 0;
    // Combines the conditions other than `except`; fires the fire target when they pass and
    // doFire is set.
    virtual bool checkFire(const IQuestCondition* except = nullptr, bool doFire = true) = 0;
    // The conditions' progress entries in order (a null entry for a condition that keeps none).
    virtual std::vector<std::shared_ptr<QuestProgress>> progresses() const = 0;
};

}  // namespace velmora
