#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "lib/quest/QuestProgress.hpp"
#include "lib/quest/QuestTriggerData.hpp"

namespace velmora {

class IQuestFuze;

// One condition of a quest or condition group, waiting for one trigger type.
class IQuestCondition {
public:
    virtual ~IQuestCondition() = default;
    virtual int triggerType() const = 0;
    virtual int type() const = 0;
    // The group the condition was registered in (null before, or once it is gone).
    virtual std::shared_ptr<IQuestFuze> ownerFuze() const = 0;
    virtual void setOwnerFuze(std::weak_ptr<IQuestFuze> fuze) = 0;
    // The condition's progress entries, or nothing when it keeps none.
    virtual std::optional<std::vector<std::shared_ptr<QuestProgress>>> progresses() const = 0;
    // Met by the trigger's data, or (without data) by the state of things now.
    virtual bool checkCondition(const QuestTriggerData* data = nullptr) = 0;
};

}  // namespace velmora
