/*
 * Finds a value through the shared name list, and empties a record together with its names.
 */
#include "lib/data/RecordFields.hpp"

namespace velmora {

namespace {
// Gives get() something lasting to refer to on a miss.
const DataValue kNone;
}

const DataValue& RecordFields::get(std::string_view name) const {
    const auto i = indexOf(name);
    return i < 0 ? kNone : m_values[static_cast<std::size_t>(i)];
}

void RecordFields::clear() {
    m_values.clear();
    m_names = nullptr;
    m_root.reset();
}

}  // namespace velmora
