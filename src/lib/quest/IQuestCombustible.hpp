#pragma once
#include <memory>

namespace velmora {

// Something that fires when the conditions below it hold (a quest or a condition group).
class IQuestCombustible {
public:
    virtual ~IQuestCombustible() = default;
    virtual void fire(IQuestCombustible* source = nullptr) = 0;
    // What this fires into when its conditions hold (null when nothing).
    virtual std::shared_ptr<IQuestCombustible> fireTarget() const = 0;
    virtual void setFireTarget(std::weak_ptr<IQuestCombustible> target) = 0;
};

}  // namespace velmora
