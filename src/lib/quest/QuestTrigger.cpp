/*
 * Hands a trigger to the QuestManager singleton, from the constructor when data is given or on a
 * later trigger() call.
 */
#include "lib/quest/QuestTrigger.hpp"

#include "lib/quest/QuestManager.hpp"

namespace velmora {

QuestTrigger::QuestTrigger(int type, std::shared_ptr<QuestTriggerData> data, std::shared_ptr<IQuestCombustible> target)
    : m_type(type), m_data(std::move(data)), m_target(std::move(target)) {
    if (m_data) trigger();
}

void QuestTrigger::trigger(std::shared_ptr<QuestTriggerData> data) {
    // Null keeps the stored data.
    if (data) m_data = std::move(data);
    QuestManager::instance().trigger(*this);
}

}  // namespace velmora
