#pragma once
#include <memory>

#include "lib/quest/QuestCondition.hpp"
#include "lib/quest/QuestTrigger.hpp"
#include "lib/quest/triggerData/ItemData.hpp"

namespace velmora {

// Met by every item-change trigger (the item is not looked at).
class ItemChangeCondition : public QuestCondition {
public:
    explicit ItemChangeCondition(std::shared_ptr<ItemData> data = nullptr)
        : QuestCondition(QuestTrigger::TYPE_ITEM_CHANGE, std::move(data)) {}
};

}  // namespace velmora
