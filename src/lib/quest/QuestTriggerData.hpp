#pragma once

namespace velmora {

// What a trigger carries and a condition waits for.
class QuestTriggerData {
public:
    virtual ~QuestTriggerData() = default;
    virtual bool compare(const QuestTriggerData& /*other*/) const { return true; }
};

}  // namespace velmora
