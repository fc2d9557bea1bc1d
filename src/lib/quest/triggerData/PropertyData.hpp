#pragma once
#include <memory>
#include <string>

#include "lib/data/DataValue.hpp"
#include "lib/data/ZObject.hpp"
#include "lib/quest/QuestTriggerData.hpp"

namespace velmora {

// A watched property: the object (read through its member table), the property's name, a value
// (a condition's threshold, or the new value on a trigger) and an operator of ZOperator::Op. The
// object is held weakly: quests keep no application object alive.
class PropertyData : public QuestTriggerData {
public:
    PropertyData(const ObjectRef& target, std::string name, DataValue value, std::string op = "==")
        : propTarget(target), propName(std::move(name)), propValue(std::move(value)), propOp(std::move(op)) {}

    // The same object, name and operator text (the values are not compared).
    bool compare(const QuestTriggerData& other) const override;
    // The target's property now; 0 when it reads none (or the target is gone).
    DataValue propRealValue() const;

    std::weak_ptr<ZObject> propTarget;
    std::string propName;
    DataValue propValue;
    std::string propOp;
};

}  // namespace velmora
