#pragma once
#include <memory>
#include <string>

#include "lib/data/DataValue.hpp"
#include "lib/quest/QuestFuze.hpp"

namespace velmora {

// A quest: a condition group that fires into itself and completes. Make it with
// std::make_shared and add it to QuestManager.
class QuestObject : public QuestFuze {
public:
    static constexpr int LOCK = 0;
    static constexpr int DOING = 1;
    static constexpr int DONE = 2;
    static constexpr int EXPIRED = 3;
    static constexpr int GIVEUP = 4;

    explicit QuestObject(int id, std::string titleText = "", std::string description = "");

    int id() const { return m_id; }
    void init(std::string titleText = "", std::string description = "") {
        title = std::move(titleText);
        desc = std::move(description);
    }
    bool isLock() const { return course == LOCK; }
    bool isDoing() const { return course == DOING; }
    bool isFinish() const { return course == DONE; }
    bool isExpired() const { return course == EXPIRED; }
    bool isGiveUp() const { return course == GIVEUP; }

    // A done quest passes at once, checking and firing nothing.
    bool checkFire(const IQuestCondition* except = nullptr, bool doFire = true) override;
    // From one of its sub-groups: re-checks the quest (as a group does). Otherwise (itself, or
    // no source): completes — course DONE, "questComplete", then the completion trigger.
    void fire(IQuestCombustible* source = nullptr) override;

    int course = LOCK;
    std::string title;
    std::string desc;
    std::string startTime;
    std::string endTime;
    DataValue rewards;

private:
    int m_id;
};

}  // namespace velmora
