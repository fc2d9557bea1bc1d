/*
 * Keeps the fields in a vector in insertion order, with a hash index from name to position for
 * lookups. The index holds positions, which stay right when the vector grows.
 */
#include "lib/data/ZRecordSetHeaderMap.hpp"

namespace velmora {

void ZRecordSetHeaderMap::set(std::string_view name, Field f) {
    if (auto it = m_index.find(name); it != m_index.end()) {
        // The name and its place are unchanged, so the cached name list remains correct.
        m_entries[it->second].field = f;
        return;
    }
    m_index.emplace(std::string(name), m_entries.size());
    m_entries.push_back(Entry{std::string(name), f});
    m_names.reset();
}

const RecordFieldNames::Ref& ZRecordSetHeaderMap::names() const {
    if (!m_names) {
        std::vector<std::string> names;
        names.reserve(m_entries.size());
        for (const auto& e : m_entries) names.push_back(e.name);
        m_names = std::make_shared<const RecordFieldNames>(std::move(names));
    }
    return m_names;
}

const ZRecordSetHeaderMap::Field* ZRecordSetHeaderMap::find(std::string_view name) const {
    auto it = m_index.find(name);
    // The pointer leads into m_entries, so adding a new name can invalidate it.
    return it == m_index.end() ? nullptr : &m_entries[it->second].field;
}

DataTable ZRecordSetHeaderMap::toTable() const {
    DataTable t;
    for (const auto& e : m_entries)
        t.set(e.name, DataValue::table({{"isKey", e.field.isKey},
                                        {"tableIndex", e.field.tableIndex},
                                        {"columnIndex", e.field.columnIndex}}));
    return t;
}

}  // namespace velmora
