/*
 * Gives derived conditions a trigger type, optional trigger data and a link to their group, with
 * defaults that never block a group. Derived classes override the check and can call announce() to
 * tell listeners about the condition.
 */
#pragma once
#include <memory>

#include "lib/quest/IQuestCondition.hpp"
#include "lib/quest/IQuestFuze.hpp"

namespace velmora {

// Base of the library's conditions: necessary (type 2), always met, without progress.
class QuestCondition : public IQuestCondition, public std::enable_shared_from_this<QuestCondition> {
public:
    // In QuestFuze a sufficient condition that holds passes the group at once, while a necessary
    // one that fails makes it fail unless a later sufficient one holds.
    static constexpr int TYPE_SUFFICIENT = 1;
    static constexpr int TYPE_NECESSARY = 2;

    explicit QuestCondition(int triggerType = 0, std::shared_ptr<QuestTriggerData> data = nullptr)
        : m_triggerType(triggerType), m_data(std::move(data)) {}

    int triggerType() const override { return m_triggerType; }
    int type() const override { return TYPE_NECESSARY; }
    std::shared_ptr<IQuestFuze> ownerFuze() const override { return m_owner.lock(); }
    void setOwnerFuze(std::weak_ptr<IQuestFuze> fuze) override { m_owner = std::move(fuze); }
    std::optional<std::vector<std::shared_ptr<QuestProgress>>> progresses() const override { return std::nullopt; }
    bool checkCondition(const QuestTriggerData* /*data*/ = nullptr) override { return true; }
    const std::shared_ptr<QuestTriggerData>& triggerData() const { return m_data; }

protected:
    // Sends "questCondtion" for this condition with its group's fire quest.
    void announce();

private:
    int m_triggerType;
    std::shared_ptr<QuestTriggerData> m_data;
    // Weak because the group owns its conditions; a strong link back would keep both alive
    // forever.
    std::weak_ptr<IQuestFuze> m_owner;
};

}  // namespace velmora
