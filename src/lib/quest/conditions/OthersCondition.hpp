#pragma once
#include <memory>

#include "lib/quest/QuestCondition.hpp"
#include "lib/quest/QuestTrigger.hpp"
#include "lib/quest/triggerData/OthersData.hpp"

namespace velmora {

// Met by every trigger of the "others" type.
class OthersCondition : public QuestCondition {
public:
    explicit OthersCondition(std::shared_ptr<OthersData> data = nullptr)
        : QuestCondition(QuestTrigger::TYPE_OTHERS, std::move(data)) {}
};

}  // namespace velmora
