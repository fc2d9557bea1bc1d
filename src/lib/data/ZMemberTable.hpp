#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/data/DataValue.hpp"
#include "lib/data/ZObject.hpp"

namespace velmora {

enum class ZMemberKind { Variable, Property, Method, Constant };

// One public member of a class: its name and kind, a property's "access" attribute ("readonly",
// "writeonly" or "readwrite"), and how to read, write or call it on an object of the class.
struct ZMember {
    using Getter = std::function<DataValue(const ZObject&)>;
    using Setter = std::function<void(ZObject&, const DataValue&)>;
    using Call = std::function<DataValue(ZObject&, const DataList&)>;

    std::string name;
    ZMemberKind kind = ZMemberKind::Variable;
    std::string access;  // properties only
    Getter get;          // variables, readable properties, constants
    Setter set;          // variables, writable properties
    Call call;           // methods

    bool readable() const { return static_cast<bool>(get); }
    bool writable() const { return static_cast<bool>(set); }
    // An attribute by name: "access" of a property; none for every other name and kind.
    DataValue attribute(std::string_view attr) const;

    // Builders over the concrete class T (the object is cast to T before the accessor runs).
    template <class T>
    static ZMember variable(std::string name, std::function<DataValue(const T&)> get,
                            std::function<void(T&, const DataValue&)> set);
    template <class T>
    static ZMember readonly(std::string name, std::function<DataValue(const T&)> get);
    template <class T>
    static ZMember writeonly(std::string name, std::function<void(T&, const DataValue&)> set);
    template <class T>
    static ZMember readwrite(std::string name, std::function<DataValue(const T&)> get,
                             std::function<void(T&, const DataValue&)> set);
    template <class T>
    static ZMember method(std::string name, std::function<DataValue(T&, const DataList&)> call);
    static ZMember constant(std::string name, DataValue value);

private:
    template <class T>
    static Getter wrap(std::function<DataValue(const T&)> g) {
        return [g = std::move(g)](const ZObject& o) { return g(static_cast<const T&>(o)); };
    }
    template <class T>
    static Setter wrap(std::function<void(T&, const DataValue&)> s) {
        return [s = std::move(s)](ZObject& o, const DataValue& v) { s(static_cast<T&>(o), v); };
    }
};

// The public members of one class, in declaration order, with the class's dotted path
// ("lib.data.ZBoundMethod"). A class keeps one table for all its objects (a function-local
// constant) and returns it from ZObject::memberTable.
class ZMemberTable {
public:
    ZMemberTable(std::string classPath, std::vector<ZMember> members)
        : m_classPath(std::move(classPath)), m_members(std::move(members)) {}

    const std::string& classPath() const { return m_classPath; }
    // The class name without its package.
    std::string className() const;
    const std::vector<ZMember>& members() const { return m_members; }
    const ZMember* find(std::string_view name) const;

    // The member's current value; none when there is no readable member of that name.
    DataValue read(const ZObject& o, std::string_view name) const;
    // Writes a variable or writable property; false when there is none of that name.
    bool write(ZObject& o, std::string_view name, const DataValue& v) const;

private:
    std::string m_classPath;
    std::vector<ZMember> m_members;
};

template <class T>
ZMember ZMember::variable(std::string name, std::function<DataValue(const T&)> get,
                          std::function<void(T&, const DataValue&)> set) {
    ZMember m;
    m.name = std::move(name);
    m.kind = ZMemberKind::Variable;
    m.get = wrap<T>(std::move(get));
    if (set) m.set = wrap<T>(std::move(set));
    return m;
}
template <class T>
ZMember ZMember::readonly(std::string name, std::function<DataValue(const T&)> get) {
    ZMember m;
    m.name = std::move(name);
    m.kind = ZMemberKind::Property;
    m.access = "readonly";
    m.get = wrap<T>(std::move(get));
    return m;
}
template <class T>
ZMember ZMember::writeonly(std::string name, std::function<void(T&, const DataValue&)> set) {
    ZMember m;
    m.name = std::move(name);
    m.kind = ZMemberKind::Property;
    m.access = "writeonly";
    m.set = wrap<T>(std::move(set));
    return m;
}
template <class T>
ZMember ZMember::readwrite(std::string name, std::function<DataValue(const T&)> get,
                           std::function<void(T&, const DataValue&)> set) {
    ZMember m;
    m.name = std::move(name);
    m.kind = ZMemberKind::Property;
    m.access = "readwrite";
    m.get = wrap<T>(std::move(get));
    m.set = wrap<T>(std::move(set));
    return m;
}
template <class T>
ZMember ZMember::method(std::string name, std::function<DataValue(T&, const DataList&)> call) {
    ZMember m;
    m.name = std::move(name);
    m.kind = ZMemberKind::Method;
    m.call = [c = std::move(call)](ZObject& o, const DataList& args) { return c(static_cast<T&>(o), args); };
    return m;
}

}  // namespace velmora
