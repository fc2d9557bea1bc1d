#pragma once
#include "lib/data/DataValue.hpp"
#include "lib/quest/QuestTriggerData.hpp"

namespace velmora {

// Anything else that happened, with a value of the application's.
class OthersData : public QuestTriggerData {
public:
    explicit OthersData(DataValue value = {}) : data(std::move(value)) {}

    DataValue data;
};

}  // namespace velmora
