#pragma once
#include <cstddef>
#include <cstdint>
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
        Entry() = default;
        Entry(std::string_view k, const DataValue& v) : key(k), value(v) {}
        Entry(std::string_view k, DataValue&& v) : key(k), value(std::move(v)) {}
        std::string key;
        DataValue value;
    };

    DataTable() = default;
    DataTable(std::initializer_list<std::pair<std::string, DataValue>> entries);
    DataTable(const DataTable& o);
    DataTable& operator=(const DataTable& o);
    DataTable(DataTable&&) noexcept = default;
    DataTable& operator=(DataTable&&) noexcept = default;

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    void reserve(std::size_t n) { m_entries.reserve(n); }

    bool has(std::string_view key) const { return indexOf(key) >= 0; }
    // The value under the key, none when absent.
    const DataValue& get(std::string_view key) const;
    // The stored value, or null when absent.
    DataValue* find(std::string_view key);
    // Replaces the value in place, or appends the key at the end. A key whose bit no key of a
    // small table has is new for certain: it is appended here, built in its slot, with no search.
    DataValue& set(std::string_view key, DataValue&& value) {
        const std::uint64_t bit = keyBit(key);
        if (appendsAtOnce(bit)) return appendNew(bit, key, std::move(value));
        return setSearched(key, bit, std::move(value));
    }
    DataValue& set(std::string_view key, const DataValue& value) {
        const std::uint64_t bit = keyBit(key);
        if (appendsAtOnce(bit)) return appendNew(bit, key, value);
        return setSearched(key, bit, value);
    }
    // Removes the key; the others keep their order. False when absent.
    bool remove(std::string_view key);
    void clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static constexpr std::size_t kIndexFrom = 24;

    // One bit per key chosen by its length and end bytes: a key whose bit is clear is absent, so
    // most searches for a new key in a small table compare no text at all.
    static std::uint64_t keyBit(std::string_view key) {
        const std::size_t n = key.size();
        const unsigned mix = n == 0 ? 0u
                                    : static_cast<unsigned>(n) * 7u + static_cast<unsigned char>(key.front()) * 3u +
                                          static_cast<unsigned char>(key.back());
        return std::uint64_t{1} << (mix & 63u);
    }

    // True when the key is new and appending it moves no entry and builds no index.
    bool appendsAtOnce(std::uint64_t bit) const {
        return (m_keyBits & bit) == 0 && m_entries.size() + 1 < kIndexFrom && m_entries.size() < m_entries.capacity();
    }
    template <class V>
    DataValue& appendNew(std::uint64_t bit, std::string_view key, V&& value) {
        m_keyBits |= bit;
        return m_entries.emplace_back(key, std::forward<V>(value)).value;
    }
    DataValue& setSearched(std::string_view key, std::uint64_t bit, DataValue&& value);
    DataValue& setSearched(std::string_view key, std::uint64_t bit, const DataValue& value);

    std::ptrdiff_t indexOf(std::string_view key) const { return indexOf(key, keyBit(key)); }
    std::ptrdiff_t indexOf(std::string_view key, std::uint64_t bit) const;
    // Records the last entry (whose key has the given bit) in the bits and, when large, the index.
    void indexLast(std::uint64_t bit);
    void rebuildIndex();

    std::vector<Entry> m_entries;
    std::uint64_t m_keyBits = 0;  // keyBit of every key held
    // Made from kIndexFrom keys on; held apart so that a small table (most of them) stays small.
    std::unique_ptr<std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>>> m_index;
};

}  // namespace velmora
