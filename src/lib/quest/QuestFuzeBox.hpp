#pragma once
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "lib/quest/IQuestCondition.hpp"
#include "lib/quest/IQuestFuze.hpp"
#include "lib/quest/QuestTrigger.hpp"

namespace velmora {

// The registered conditions by trigger type. It refers to them without owning them (the quests
// own their conditions), so it keeps no quest alive. One per application, used by QuestManager.
class QuestFuzeBox {
    struct Token {
        explicit Token() = default;
    };
    friend class QuestManager;

public:
    explicit QuestFuzeBox(Token) {}
    QuestFuzeBox(const QuestFuzeBox&) = delete;
    QuestFuzeBox& operator=(const QuestFuzeBox&) = delete;

    // Hands the trigger to every condition of its type registered when it starts (a condition
    // unregistered meanwhile is skipped); a met condition makes its group re-check the others.
    void trigger(const QuestTrigger& t);
    // Registers the group's conditions (and, depth first, those of its sub-groups). A group
    // without a fire quest becomes its own (so the top group must be a quest). A sub-group gets
    // the holder's fire quest and fires into the group that holds it.
    void addFuze(const std::shared_ptr<IQuestFuze>& fuze);
    // Unregisters the group's conditions and those of its sub-groups.
    void removeFuze(const std::shared_ptr<IQuestFuze>& fuze);

    // Conditions registered under a type (diagnostics and tests).
    std::size_t count(int triggerType) const;

private:
    struct Entry {
        std::weak_ptr<IQuestCondition> condition;
        std::uint64_t order;
    };
    using Table = std::unordered_map<const IQuestCondition*, Entry>;
    std::array<Table, QuestTrigger::TYPE_COUNT> m_tables;
    std::uint64_t m_next = 0;
};

}  // namespace velmora
