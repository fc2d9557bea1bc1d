#pragma once
#include <memory>

#include "lib/quest/QuestCondition.hpp"
#include "lib/quest/triggerData/PropertyData.hpp"

namespace velmora {

// Met when a watched property stands against the threshold as the operator says: on a trigger
// of the same object, name and operator by the trigger's value, on a re-check by the object's
// current value. Its one progress entry holds that value (done) and the threshold (total).
class PropChangeCondition : public QuestCondition {
public:
    explicit PropChangeCondition(std::shared_ptr<PropertyData> data);

    const std::shared_ptr<PropertyData>& propertyData() const { return m_property; }
    std::optional<std::vector<std::shared_ptr<QuestProgress>>> progresses() const override {
        return std::vector<std::shared_ptr<QuestProgress>>{m_progress};
    }
    bool checkCondition(const QuestTriggerData* data = nullptr) override;

private:
    std::shared_ptr<PropertyData> m_property;
    std::shared_ptr<QuestProgress> m_progress;
};

}  // namespace velmora
