#pragma once
#include <memory>
#include <vector>

#include "lib/quest/IQuestCondition.hpp"
#include "lib/quest/QuestFuzeBox.hpp"
#include "lib/quest/QuestObject.hpp"
#include "lib/quest/QuestTrigger.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

// The quests of the application and their box of conditions. Listeners register by event name
// (QuestEvent's names) and are called at once, inside the call that caused the event. Made on the
// first instance(); registered with the world registry, so a world reset (or destroy()) drops it.
class QuestManager : public rt::EventDispatcher {
    struct Token {
        explicit Token() = default;
    };

public:
    explicit QuestManager(Token);
    ~QuestManager() override;

    static QuestManager& instance();
    static bool exists();
    static void destroy();

    // Appends the quest and registers its conditions.
    void addQuest(const std::shared_ptr<QuestObject>& quest);
    // Unregisters its conditions (and its sub-groups') and drops it from the list.
    void removeQuest(const std::shared_ptr<QuestObject>& quest);
    // The first quest with that id, or null.
    std::shared_ptr<QuestObject> getQuest(int id) const;
    const std::vector<std::shared_ptr<QuestObject>>& getAllQuests() const { return m_quests; }
    void trigger(const QuestTrigger& t) { m_box->trigger(t); }

    void questComplete(const std::shared_ptr<QuestObject>& quest);
    void questUpdate(const std::shared_ptr<QuestObject>& quest);
    void questCondtion(const std::shared_ptr<QuestObject>& quest, const std::shared_ptr<IQuestCondition>& condition);

    const QuestFuzeBox& box() const { return *m_box; }

private:
    std::unique_ptr<QuestFuzeBox> m_box;
    std::vector<std::shared_ptr<QuestObject>> m_quests;
};

}  // namespace velmora
