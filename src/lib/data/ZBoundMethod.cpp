/*
 * Runs the stored call on the stored target, giving an empty DataValue when either one is missing.
 */
#include "lib/data/ZBoundMethod.hpp"

namespace velmora {

const ZMemberTable& ZBoundMethod::memberTable() const {
    static const ZMemberTable table("lib.data.ZBoundMethod", {});
    return table;
}

DataValue ZBoundMethod::invoke(const DataList& args) const {
    if (!m_target || !m_call) return {};
    return m_call(*m_target, args);
}

}  // namespace velmora
