#pragma once
#include <memory>

#include "lib/quest/QuestTrigger.hpp"
#include "lib/quest/triggerData/ItemData.hpp"

namespace velmora {

// Fired when an item changed; with data it fires at once.
class ItemChangeTrigger : public QuestTrigger {
public:
    explicit ItemChangeTrigger(std::shared_ptr<ItemData> data = nullptr, std::shared_ptr<IQuestCombustible> target = nullptr)
        : QuestTrigger(TYPE_ITEM_CHANGE, std::move(data), std::move(target)) {}
};

}  // namespace velmora
