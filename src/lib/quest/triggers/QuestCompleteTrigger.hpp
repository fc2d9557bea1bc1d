#pragma once
#include <memory>

#include "lib/quest/QuestTrigger.hpp"
#include "lib/quest/triggerData/QuestCompleteData.hpp"

namespace velmora {

// Fired when a quest completed; with data it fires at once.
class QuestCompleteTrigger : public QuestTrigger {
public:
    explicit QuestCompleteTrigger(std::shared_ptr<QuestCompleteData> data = nullptr, std::shared_ptr<IQuestCombustible> target = nullptr)
        : QuestTrigger(TYPE_QUEST_COMPLETE, std::move(data), std::move(target)) {}
};

}  // namespace velmora
