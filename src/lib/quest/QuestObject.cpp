/*
 * Completes a quest: a fire from a sub-group it waits on returns to the group's own handling, and
 * other fires mark it done and announce it.
 */
#include "lib/quest/QuestObject.hpp"

#include "lib/quest/QuestManager.hpp"
#include "lib/quest/triggerData/QuestCompleteData.hpp"
#include "lib/quest/triggers/QuestCompleteTrigger.hpp"

namespace velmora {

QuestObject::QuestObject(int id, std::string titleText, std::string description)
    : title(std::move(titleText)), desc(std::move(description)), m_id(id) {
    m_selfTarget = true;
}

bool QuestObject::checkFire(const IQuestCondition* except, bool doFire) {
    if (course == DONE) return true;
    return QuestFuze::checkFire(except, doFire);
}

void QuestObject::fire(IQuestCombustible* source) {
    if (source && source != static_cast<IQuestCombustible*>(this) && conditionWaitingOn(source)) {
        QuestFuze::fire(source);
        return;
    }
    // Set before the announcements, so a checkFire() made while they run returns true at once
    // without firing again.
    course = DONE;
    auto self = std::static_pointer_cast<QuestObject>(shared_from_this());
    QuestManager::instance().questComplete(self);
    // Constructing it with data already fires it, so no trigger() call follows.
    QuestCompleteTrigger t(std::make_shared<QuestCompleteData>(self), self);
}

}  // namespace velmora
