/*
 * Stores entries in a vector in insertion order and finds them by one of two routes. Below 24
 * entries a 64-bit mask of key bits can rule out an absent key and a linear scan settles the rest;
 * from 24 on a hash index maps each key to its position. A change to the keys must leave mask and
 * index matching the vector, which indexLast sees to after an append and rebuildIndex after a copy
 * or removal.
 */
#include "lib/data/DataTable.hpp"

#include <cstring>

namespace velmora {

namespace {
// get hands out a reference, so an absent key needs a value that outlives the call.
const DataValue kNone;
}

DataTable::DataTable(std::initializer_list<std::pair<std::string, DataValue>> entries) {
    // Going through set means a repeated key keeps its first position and takes the last value.
    for (const auto& [k, v] : entries) set(k, v);
}

DataTable::DataTable(const DataTable& o) : m_entries(o.m_entries), m_keyBits(o.m_keyBits) { rebuildIndex(); }

DataTable& DataTable::operator=(const DataTable& o) {
    if (this != &o) {
        m_entries = o.m_entries;
        m_keyBits = o.m_keyBits;
        rebuildIndex();
    }
    return *this;
}

std::ptrdiff_t DataTable::indexOf(std::string_view key, std::uint64_t bit) const {
    if (m_entries.size() >= kIndexFrom) {
        auto it = m_index->find(key);
        return it == m_index->end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
    }
    // The key "id" gives 2*7 + 105*3 + 100 = 429, so bit 45. Different keys can share a bit, so a
    // set bit still needs the scan.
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

DataValue& DataTable::setSearched(std::string_view key, std::uint64_t bit, DataValue&& value) {
    if (const auto i = indexOf(key, bit); i >= 0) {
        auto& slot = m_entries[static_cast<std::size_t>(i)].value;
        slot = std::move(value);
        return slot;
    }
    m_entries.emplace_back(key, std::move(value));
    indexLast(bit);
    return m_entries.back().value;
}

DataValue& DataTable::setSearched(std::string_view key, std::uint64_t bit, const DataValue& value) {
    if (const auto i = indexOf(key, bit); i >= 0) {
        auto& slot = m_entries[static_cast<std::size_t>(i)].value;
        slot = value;
        return slot;
    }
    m_entries.emplace_back(key, value);
    indexLast(bit);
    return m_entries.back().value;
}

void DataTable::indexLast(std::uint64_t bit) {
    m_keyBits |= bit;
    // The 24th entry builds the whole index, itself included; later ones add just themselves.
    if (m_entries.size() == kIndexFrom)
        rebuildIndex();
    else if (m_entries.size() > kIndexFrom)
        m_index->emplace(m_entries.back().key, m_entries.size() - 1);
}

bool DataTable::remove(std::string_view key) {
    const auto i = indexOf(key);
    if (i < 0) return false;
    m_entries.erase(m_entries.begin() + i);
    // Another key may share the removed key's bit, so the mask is rebuilt from the keys left.
    // Positions after the gap have moved, so the index is redone too.
    m_keyBits = 0;
    for (const auto& e : m_entries) m_keyBits |= keyBit(e.key);
    rebuildIndex();
    return true;
}

void DataTable::clear() {
    m_entries.clear();
    m_index.reset();
    m_keyBits = 0;
}

void DataTable::rebuildIndex() {
    if (m_entries.size() < kIndexFrom) {
        m_index.reset();
        return;
    }
    if (m_index)
        m_index->clear();
    else
        m_index = std::make_unique<std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>>>();
    m_index->reserve(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) m_index->emplace(m_entries[i].key, i);
}

}  // namespace velmora
