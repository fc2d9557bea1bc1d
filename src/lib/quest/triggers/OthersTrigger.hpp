#pragma once
#include <memory>

#include "lib/quest/QuestTrigger.hpp"
#include "lib/quest/triggerData/OthersData.hpp"

namespace velmora {

// Fired when anything else happened; with data it fires at once.
class OthersTrigger : public QuestTrigger {
public:
    explicit OthersTrigger(std::shared_ptr<OthersData> data = nullptr, std::shared_ptr<IQuestCombustible> target = nullptr)
        : QuestTrigger(TYPE_OTHERS, std::move(data), std::move(target)) {}
};

}  // namespace velmora
