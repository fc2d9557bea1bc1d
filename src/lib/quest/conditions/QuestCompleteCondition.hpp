#pragma once
#include <memory>

#include "lib/quest/QuestCondition.hpp"
#include "lib/quest/QuestObject.hpp"
#include "lib/quest/triggerData/QuestCompleteData.hpp"

namespace velmora {

// Met when another quest completes (a completion trigger of a quest with its id), or on a
// re-check when that quest is done or its conditions hold now. The target is held weakly; a
// target that is gone meets nothing.
class QuestCompleteCondition : public QuestCondition {
public:
    explicit QuestCompleteCondition(const std::shared_ptr<QuestObject>& target);

    std::shared_ptr<QuestObject> targetQuest() const { return m_target.lock(); }
    std::optional<std::vector<std::shared_ptr<QuestProgress>>> progresses() const override {
        return std::vector<std::shared_ptr<QuestProgress>>{m_progress};
    }
    bool checkCondition(const QuestTriggerData* data = nullptr) override;

private:
    std::weak_ptr<QuestObject> m_target;
    std::shared_ptr<QuestProgress> m_progress;
};

}  // namespace velmora
