#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lib/data/DataValue.hpp"

namespace velmora {

// A keyed table of dynamic values that keeps its keys in insertion order. Small tables are
// searched in place; from a few dozen keys on an index finds a key with one hash lookup.
class DataTable {
public:
    struct Entry {
        std::string key;
        DataValue value;
    };

    DataTable() = default;
    DataTable(std::initializer_list<std::pair<std::string, DataValue>> entries);

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    void reserve(std::size_t n) { m_entries.reserve(n); }

    bool has(std::string_view key) const { return indexOf(key) >= 0; }
    // The value under the key, none when absent.
    const DataValue& get(std::string_view key) const;
    // The stored value, or null when absent.
    DataValue* find(std::string_view key);
    // Replaces the value in place, or appends the key at the end.
    DataValue& set(std::string_view key, DataValue&& value);
    DataValue& set(std::string_view key, const DataValue& value);
    // Removes the key; the others keep their order. False when absent.
    bool remove(std::string_view key);
    void clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static constexpr std::size_t kIndexFrom = 24;

    std::ptrdiff_t indexOf(std::string_view key) const;
    void indexLast();
    void rebuildIndex();

    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> m_index;  // used from kIndexFrom keys
};

}  // namespace velmora
