/*
 * Matches a trigger's property with a watched one and reads the watched value through the object's
 * member table.
 */
#include "lib/quest/triggerData/PropertyData.hpp"

#include "lib/data/ZMemberTable.hpp"

namespace velmora {

bool PropertyData::compare(const QuestTriggerData& other) const {
    const auto* o = dynamic_cast<const PropertyData*>(&other);
    if (!o) return false;
    // Neither ordered before the other means one shared owner; two empty pointers also match,
    // hence the expired() test below.
    const bool sameTarget = !propTarget.owner_before(o->propTarget) && !o->propTarget.owner_before(propTarget);
    return sameTarget && !propTarget.expired() && propName == o->propName && propOp == o->propOp;
}

DataValue PropertyData::propRealValue() const {
    auto target = propTarget.lock();
    if (!target) return 0;
    DataValue v = target->memberTable().read(*target, propName);
    return v.isNone() ? DataValue(0) : v;
}

}  // namespace velmora
