#include "lib/data/DataTable.hpp"

#include <cstring>

namespace velmora {

namespace {
const DataValue kNone;
}

DataTable::DataTable(std::initializer_list<std::pair<std::string, DataValue>> entries) {
    for (const auto& [k, v] : entries) set(k, v);
}

std::ptrdiff_t DataTable::indexOf(std::string_view key, std::uint64_t bit) const {
    if (m_entries.size() >= kIndexFrom) {
        auto it = m_index.find(key);
        return it == m_index.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
    }
    if ((m_keyBits & bit) == 0) return -1;
    // Lengths first: most keys differ in length, so few bytes are ever compared.
    const std::size_t n = key.size();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const std::string& k = m_entries[i].key;
        if (k.size() == n && (n == 0 || std::memcmp(k.data(), key.data(), n) == 0)) return static_cast<std::ptrdiff_t>(i);
    }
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
    const std::uint64_t bit = keyBit(key);
    if (const auto i = indexOf(key, bit); i >= 0) {
        auto& slot = m_entries[static_cast<std::size_t>(i)].value;
        slot = std::move(value);
        return slot;
    }
    // Built in its slot: no temporary key or entry moved in afterwards.
    Entry& e = m_entries.emplace_back();
    e.key.assign(key);
    e.value = std::move(value);
    indexLast(bit);
    return m_entries.back().value;
}

DataValue& DataTable::set(std::string_view key, const DataValue& value) {
    const std::uint64_t bit = keyBit(key);
    if (const auto i = indexOf(key, bit); i >= 0) {
        auto& slot = m_entries[static_cast<std::size_t>(i)].value;
        slot = value;
        return slot;
    }
    Entry& e = m_entries.emplace_back();
    e.key.assign(key);
    e.value = value;
    indexLast(bit);
    return m_entries.back().value;
}

void DataTable::indexLast(std::uint64_t bit) {
    m_keyBits |= bit;
    if (m_entries.size() == kIndexFrom)
        rebuildIndex();
    else if (m_entries.size() > kIndexFrom)
        m_index.emplace(m_entries.back().key, m_entries.size() - 1);
}

bool DataTable::remove(std::string_view key) {
    const auto i = indexOf(key);
    if (i < 0) return false;
    m_entries.erase(m_entries.begin() + i);
    m_keyBits = 0;
    for (const auto& e : m_entries) m_keyBits |= keyBit(e.key);
    rebuildIndex();
    return true;
}

void DataTable::clear() {
    m_entries.clear();
    m_index.clear();
    m_keyBits = 0;
}

void DataTable::rebuildIndex() {
    m_index.clear();
    if (m_entries.size() < kIndexFrom) return;
    m_index.reserve(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) m_index.emplace(m_entries[i].key, i);
}

}  // namespace velmora
