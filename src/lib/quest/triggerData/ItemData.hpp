#pragma once
#include <string>

#include "lib/quest/QuestTriggerData.hpp"

namespace velmora {

// An item that changed: its id, amount and name.
class ItemData : public QuestTriggerData {
public:
    ItemData(int itemId, int itemAmount, std::string itemName = "")
        : id(itemId), name(std::move(itemName)), amount(itemAmount) {}

    int id;
    std::string name;
    int amount;
};

}  // namespace velmora
