#include "lib/quest/conditions/QuestCompleteCondition.hpp"

#include "lib/quest/QuestTrigger.hpp"

namespace velmora {

QuestCompleteCondition::QuestCompleteCondition(const std::shared_ptr<QuestObject>& target)
    // No trigger data of its own: QuestCompleteData holds its quest strongly, and two quests
    // waiting on each other would then keep each other alive.
    : QuestCondition(QuestTrigger::TYPE_QUEST_COMPLETE), m_target(target),
      m_progress(std::make_shared<QuestProgress>(this)) {}

bool QuestCompleteCondition::checkCondition(const QuestTriggerData* data) {
    auto target = m_target.lock();
    if (!target) return false;
    bool met;
    if (!data) {
        met = target->checkFire(nullptr, false);
    } else {
        const auto* d = dynamic_cast<const QuestCompleteData*>(data);
        met = d && d->targetQuest && d->targetQuest->id() == target->id();
    }
    if (met) announce();
    return met;
}

}  // namespace velmora
