/*
 * Compares a watched property with its threshold, taking the value from the trigger's data or,
 * without data, from the object itself, and announces when the comparison holds.
 */
#include "lib/quest/conditions/PropChangeCondition.hpp"

#include "lib/quest/QuestTrigger.hpp"
#include "lib/utils/ZOperator.hpp"

namespace velmora {

PropChangeCondition::PropChangeCondition(std::shared_ptr<PropertyData> data)
    : QuestCondition(QuestTrigger::TYPE_PROP_CHANGE, data), m_property(std::move(data)),
      m_progress(std::make_shared<QuestProgress>(this)) {}

bool PropChangeCondition::checkCondition(const QuestTriggerData* data) {
    if (!m_property) return false;
    bool met;
    if (!data) {
        // Read once, so the progress and the comparison use the same value.
        const DataValue now = m_property->propRealValue();
        m_progress->done = now.toNumber();
        m_progress->total = m_property->propValue.toNumber();
        met = ZOperator::Op(now, m_property->propOp, m_property->propValue);
    } else {
        const auto* d = dynamic_cast<const PropertyData*>(data);
        // Returns before the progress is written, so a trigger for another property leaves the
        // last numbers standing.
        if (!d || !m_property->compare(*d)) return false;
        m_progress->done = d->propValue.toNumber();
        m_progress->total = m_property->propValue.toNumber();
        met = ZOperator::Op(d->propValue, d->propOp, m_property->propValue);
    }
    if (met) announce();
    return met;
}

}  // namespace velmora
