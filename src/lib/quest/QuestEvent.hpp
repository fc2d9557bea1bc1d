/*
 * Carries a quest, and for condition events the condition, from QuestManager to its listeners. The
 * quest is held twice: as the base event's general data and as a typed pointer that needs no cast.
 */
#pragma once
#include <memory>
#include <string>

#include "lib/event/ZEvent.hpp"
#include "lib/quest/IQuestCondition.hpp"
#include "lib/quest/QuestObject.hpp"

namespace velmora {

// An event of QuestManager: data() holds the quest (std::shared_ptr<QuestObject>), condtion()
// the condition for "questCondtion".
class QuestEvent : public ZEvent {
public:
    static constexpr const char* QUEST_UPDATE = "questUpdate";
    static constexpr const char* QUEST_CONDTION = "questCondtion";
    static constexpr const char* QUEST_COMPLETE = "questComplete";

    // The base is built before the members, so it copies the quest before m_quest takes it by
    // move. The condition stays null for update and complete events.
    QuestEvent(std::string type, std::shared_ptr<QuestObject> quest, std::shared_ptr<IQuestCondition> condition = nullptr,
               bool bubbles = false, bool cancelable = false)
        : ZEvent(std::move(type), quest, bubbles, cancelable), m_quest(std::move(quest)), m_condition(std::move(condition)) {}

    const std::shared_ptr<QuestObject>& quest() const { return m_quest; }
    const std::shared_ptr<IQuestCondition>& condtion() const { return m_condition; }

private:
    std::shared_ptr<QuestObject> m_quest;
    std::shared_ptr<IQuestCondition> m_condition;
};

}  // namespace velmora
