#pragma once
#include <memory>

#include "lib/quest/QuestTriggerData.hpp"

namespace velmora {

class IQuestFuze;

// The condition group that fired.
class FuzeFireData : public QuestTriggerData {
public:
    explicit FuzeFireData(std::shared_ptr<IQuestFuze> fuze) : targetFuze(std::move(fuze)) {}

    std::shared_ptr<IQuestFuze> targetFuze;
};

}  // namespace velmora
