#pragma once
#include <memory>

#include "lib/quest/QuestTrigger.hpp"
#include "lib/quest/triggerData/FuzeFireData.hpp"

namespace velmora {

// Fired when a condition group fired; with data it fires at once.
class FuzeFireTrigger : public QuestTrigger {
public:
    explicit FuzeFireTrigger(std::shared_ptr<FuzeFireData> data = nullptr, std::shared_ptr<IQuestCombustible> target = nullptr)
        : QuestTrigger(TYPE_FUZE_FIRE, std::move(data), std::move(target)) {}
};

}  // namespace velmora
