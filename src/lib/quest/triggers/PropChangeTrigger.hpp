#pragma once
#include <memory>

#include "lib/quest/QuestTrigger.hpp"
#include "lib/quest/triggerData/PropertyData.hpp"

namespace velmora {

// Fired when a watched property changed; with data it fires at once.
class PropChangeTrigger : public QuestTrigger {
public:
    explicit PropChangeTrigger(std::shared_ptr<PropertyData> data = nullptr, std::shared_ptr<IQuestCombustible> target = nullptr)
        : QuestTrigger(TYPE_PROP_CHANGE, std::move(data), std::move(target)) {}
};

}  // namespace velmora
