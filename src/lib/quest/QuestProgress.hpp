#pragma once
#include <limits>

namespace velmora {

class IQuestCondition;

// How far a condition is: done of total (NaN until the condition writes them).
class QuestProgress {
public:
    explicit QuestProgress(const IQuestCondition* owner) : ownerCondtion(owner) {}

    const IQuestCondition* ownerCondtion;
    double done = std::numeric_limits<double>::quiet_NaN();
    double total = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace velmora
