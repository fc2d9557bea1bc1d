#pragma once
#include <memory>

#include "lib/data/DataValue.hpp"
#include "lib/data/ZMemberTable.hpp"
#include "lib/data/ZObject.hpp"

namespace velmora {

// A method of an object bound to that object, as a value: calling it runs the method on the
// object, which the bound method keeps alive.
class ZBoundMethod : public ZObject {
public:
    ZBoundMethod(ObjectRef target, ZMember::Call call) : m_target(std::move(target)), m_call(std::move(call)) {}

    const ZMemberTable& memberTable() const override;
    const ObjectRef& target() const { return m_target; }
    DataValue invoke(const DataList& args = {}) const;

private:
    ObjectRef m_target;
    ZMember::Call m_call;
};

}  // namespace velmora
