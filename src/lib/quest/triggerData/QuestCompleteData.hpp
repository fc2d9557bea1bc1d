/*
 * Carries the finished quest inside a completion trigger; its strong pointer keeps that quest
 * alive as long as the data.
 */
#pragma once
#include <memory>

#include "lib/quest/QuestTriggerData.hpp"

namespace velmora {

class QuestObject;

// The quest that completed.
class QuestCompleteData : public QuestTriggerData {
public:
    explicit QuestCompleteData(std::shared_ptr<QuestObject> quest) : targetQuest(std::move(quest)) {}

    std::shared_ptr<QuestObject> targetQuest;
};

}  // namespace velmora
