/*
 * Matches a fired group with the nested one by pointer identity, and without trigger data asks the
 * group itself.
 */
#include "lib/quest/conditions/FuzeFireCondition.hpp"

#include "lib/quest/QuestTrigger.hpp"

namespace velmora {

// The base is initialised before m_target, so target is copied into the data before it is moved.
FuzeFireCondition::FuzeFireCondition(std::shared_ptr<QuestFuze> target)
    : QuestCondition(QuestTrigger::TYPE_FUZE_FIRE, std::make_shared<FuzeFireData>(target)), m_target(std::move(target)) {}

bool FuzeFireCondition::checkCondition(const QuestTriggerData* data) {
    if (!m_target) return false;
    if (!data) return m_target->checkFire(nullptr, false);
    const auto* d = dynamic_cast<const FuzeFireData*>(data);
    return d && d->targetFuze.get() == static_cast<IQuestFuze*>(m_target.get());
}

}  // namespace velmora
