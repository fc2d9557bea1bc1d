#include "lib/data/DataTable.hpp"

namespace velmora {

namespace {
const DataValue kNone;
}

DataTable::DataTable(std::initializer_list<std::pair<std::string, DataValue>> entries) {
    for (const auto& [k, v] : entries) set(k, v);
}

std::ptrdiff_t DataTable::indexOf(std::string_view key) const {
    if (m_entries.size() >= kIndexFrom) {
        auto it = m_index.find(key);
        return it == m_index.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key == key) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

const DataValue& DataTable::get(std::string_view key) const {
    const auto i = indexOf(key);
    return i < 0 ? kNone : m_entries[static_cast<std::size_t>(i)].value;
}

DataValue* DataTable::find(std::string_view key) {
    const auto i = indexOf(key);
    return i < 0 ? nullptr : &m_entries[static_cast<std::size_t>(i)].value;
}

DataValue& DataTable::set(std::string_view key, DataValue&& value) {
    if (const auto i = indexOf(key); i >= 0) {
        auto& slot = m_entries[static_cast<std::size_t>(i)].value;
        slot = std::move(value);
        return slot;
    }
    m_entries.emplace_back(std::string(key), std::move(value));
    indexLast();
    return m_entries.back().value;
}

DataValue& DataTable::set(std::string_view key, const DataValue& value) {
    if (const auto i = indexOf(key); i >= 0) {
        auto& slot = m_entries[static_cast<std::size_t>(i)].value;
        slot = value;
        return slot;
    }
    m_entries.emplace_back(std::string(key), value);
    indexLast();
    return m_entries.back().value;
}

void DataTable::indexLast() {
    if (m_entries.size() == kIndexFrom)
        rebuildIndex();
    else if (m_entries.size() > kIndexFrom)
        m_index.emplace(m_entries.back().key, m_entries.size() - 1);
}

bool DataTable::remove(std::string_view key) {
    const auto i = indexOf(key);
    if (i < 0) return false;
    m_entries.erase(m_entries.begin() + i);
    rebuildIndex();
    return true;
}

void DataTable::clear() {
    m_entries.clear();
    m_index.clear();
}

void DataTable::rebuildIndex() {
    m_index.clear();
    if (m_entries.size() < kIndexFrom) return;
    m_index.reserve(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) m_index.emplace(m_entries[i].key, i);
}

}  // namespace velmora
