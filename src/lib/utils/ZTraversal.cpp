/*
 * Builds a table of an object's members by walking its member table, one step for each chosen
 * kind. Variables and methods are picked by kind alone, while properties go through a filter text
 * that ZOperator splits and evaluates against each member's attributes. Getters run during the
 * walk, so the values are those of the moment of the call.
 */
#include "lib/utils/ZTraversal.hpp"

#include <memory>
#include <string_view>

#include "lib/data/ZBoundMethod.hpp"
#include "lib/data/ZMemberTable.hpp"
#include "lib/utils/ZOperator.hpp"

namespace velmora {

namespace {

// The properties a filter text ("access==readonly") chooses.
template <class Fn>
void eachFiltered(const ZMemberTable& table, std::string_view filter, Fn fn) {
    // "access==readonly" splits into "access", "==" and "readonly"; the first names the attribute
    // to read, which is then compared with the third. A filter without an operator chooses
    // nothing.
    const DataValue parts = ZOperator::ParseOp(filter);
    // Points into parts, which therefore has to live as long as the loop.
    const DataList* p = parts.listPtr();
    if (!p) return;
    for (const auto& m : table.members()) {
        if (m.kind != ZMemberKind::Property) continue;
        if (ZOperator::Op(m.attribute((*p)[0].text()), (*p)[1].text(), (*p)[2])) fn(m);
    }
}

}  // namespace

DataTable ZTraversal::traver(const ObjectRef& object, int flags) {
    DataTable out;
    if (!object) return out;
    const ZMemberTable& table = object->memberTable();
    // Only 0 means everything. Flags combine by bits, so 5 is 1 + 4, variables and read-only
    // properties, and a value with none of the four bits gives an empty table.
    const bool all = flags == 0;
    if (all || (flags & VARIABLES))
        for (const auto& m : table.members())
            if (m.kind == ZMemberKind::Variable) out.set(m.name, m.get ? m.get(*object) : DataValue());
    if (all || (flags & WRITEONLY_ACCESSORS))
        eachFiltered(table, "access==writeonly", [&](const ZMember& m) { out.set(m.name, DataValue()); });
    if (all || (flags & READONLY_ACCESSORS))
        eachFiltered(table, "access==readonly",
                     [&](const ZMember& m) { out.set(m.name, m.get ? m.get(*object) : DataValue()); });
    if (all || (flags & METHODS))
        for (const auto& m : table.members())
            if (m.kind == ZMemberKind::Method) out.set(m.name, DataValue(std::make_shared<ZBoundMethod>(object, m.call)));
    return out;
}

}  // namespace velmora
