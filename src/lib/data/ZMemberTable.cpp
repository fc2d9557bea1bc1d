/*
 * Finds a class's members by name in its table and reads or writes them through the accessors each
 * member carries; a missing member and one without the needed accessor look the same to the
 * caller.
 */
#include "lib/data/ZMemberTable.hpp"

namespace velmora {

DataValue ZMember::attribute(std::string_view attr) const {
    if (kind == ZMemberKind::Property && attr == "access") return DataValue(access);
    return {};
}

ZMember ZMember::constant(std::string name, DataValue value) {
    ZMember m;
    m.name = std::move(name);
    m.kind = ZMemberKind::Constant;
    // The getter ignores the object and returns a copy of the value it holds; as no setter is
    // given, write() returns false for a constant.
    m.get = [v = std::move(value)](const ZObject&) { return v; };
    return m;
}

std::string ZMemberTable::className() const {
    const auto dot = m_classPath.rfind('.');
    return dot == std::string::npos ? m_classPath : m_classPath.substr(dot + 1);
}

const ZMember* ZMemberTable::find(std::string_view name) const {
    // The scan follows declaration order, so the first of two members with one name wins.
    for (const auto& m : m_members)
        if (m.name == name) return &m;
    return nullptr;
}

DataValue ZMemberTable::read(const ZObject& o, std::string_view name) const {
    const ZMember* m = find(name);
    return m && m->get ? m->get(o) : DataValue();
}

bool ZMemberTable::write(ZObject& o, std::string_view name, const DataValue& v) const {
    const ZMember* m = find(name);
    if (!m || !m->set) return false;
    m->set(o, v);
    return true;
}

}  // namespace velmora
