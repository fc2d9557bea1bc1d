#pragma once
#include <memory>

#include "lib/quest/IQuestCombustible.hpp"
#include "lib/quest/QuestTriggerData.hpp"

namespace velmora {

// Something that happened in the application, handed to the registered conditions of its type.
// Made with data it fires at once; made without, it waits for trigger().
class QuestTrigger {
public:
    static constexpr int TYPE_ITEM_CHANGE = 0;
    static constexpr int TYPE_PROP_CHANGE = 1;
    static constexpr int TYPE_FUZE_FIRE = 2;
    static constexpr int TYPE_QUEST_COMPLETE = 3;
    static constexpr int TYPE_OTHERS = 4;
    static constexpr int TYPE_COUNT = 5;

    explicit QuestTrigger(int type, std::shared_ptr<QuestTriggerData> data = nullptr,
                          std::shared_ptr<IQuestCombustible> target = nullptr);
    virtual ~QuestTrigger() = default;

    // Given data replace the stored data; then the trigger is handed to the conditions.
    void trigger(std::shared_ptr<QuestTriggerData> data = nullptr);

    int type() const { return m_type; }
    const std::shared_ptr<QuestTriggerData>& triggerData() const { return m_data; }
    const std::shared_ptr<IQuestCombustible>& triggerTarget() const { return m_target; }
    void setTriggerTarget(std::shared_ptr<IQuestCombustible> t) { m_target = std::move(t); }

private:
    int m_type;
    std::shared_ptr<QuestTriggerData> m_data;
    std::shared_ptr<IQuestCombustible> m_target;
};

}  // namespace velmora
