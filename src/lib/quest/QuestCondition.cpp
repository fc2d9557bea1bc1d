/*
 * Reports a condition to QuestManager's listeners, with a null quest when its group is gone.
 */
#include "lib/quest/QuestCondition.hpp"

#include "lib/quest/QuestManager.hpp"

namespace velmora {

void QuestCondition::announce() {
    auto owner = ownerFuze();
    auto self = weak_from_this().lock();
    QuestManager::instance().questCondtion(owner ? owner->fireQuest() : nullptr, self);
}

}  // namespace velmora
