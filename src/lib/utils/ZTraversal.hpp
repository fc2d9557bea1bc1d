#pragma once
#include "lib/data/DataTable.hpp"
#include "lib/data/DataValue.hpp"

namespace velmora {

// Lists an object's public members by name with their current values, chosen by kind, from the
// object's member table. Read-write properties and constants are never listed.
class ZTraversal {
public:
    ZTraversal() = delete;

    static constexpr int VARIABLES = 1;
    static constexpr int WRITEONLY_ACCESSORS = 2;
    static constexpr int READONLY_ACCESSORS = 4;
    static constexpr int METHODS = 8;
    static constexpr int ALL_READABLE_VARIABLES = 5;

    // Variables with their values, write-only properties with none, read-only properties with
    // their values, methods as ZBoundMethod objects bound to the object — each kind when its bit is
    // set, every kind for flags 0. Empty for a null object.
    static DataTable traver(const ObjectRef& object, int flags = 0);
};

}  // namespace velmora
