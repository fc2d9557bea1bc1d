#pragma once
#include <memory>

#include "lib/quest/QuestCondition.hpp"
#include "lib/quest/QuestFuze.hpp"
#include "lib/quest/triggerData/FuzeFireData.hpp"

namespace velmora {

// Nests a condition group: met when the group fires (a fuze-fire trigger naming it) or, on a
// re-check, when its conditions hold now. The condition owns the group.
class FuzeFireCondition : public QuestCondition {
public:
    explicit FuzeFireCondition(std::shared_ptr<QuestFuze> target);

    const std::shared_ptr<QuestFuze>& targetFuze() const { return m_target; }
    bool checkCondition(const QuestTriggerData* data = nullptr) override;

private:
    std::shared_ptr<QuestFuze> m_target;
};

}  // namespace velmora
