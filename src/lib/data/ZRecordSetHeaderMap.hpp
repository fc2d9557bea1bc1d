#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lib/data/DataTable.hpp"
#include "lib/data/RecordFieldNames.hpp"

namespace velmora {

// Where a record set's field lies: the table from field name to {"isKey", "tableIndex",
// "columnIndex"}. Names keep their first insertion order; setting a name again replaces its
// entry in place.
class ZRecordSetHeaderMap {
public:
    struct Field {
        bool isKey = false;
        int tableIndex = 0;
        int columnIndex = 0;
    };
    struct Entry {
        std::string name;
        Field field;
    };

    void set(std::string_view name, Field f);
    const Field* find(std::string_view name) const;
    const std::vector<Entry>& entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    // The map as a keyed table of {"isKey", "tableIndex", "columnIndex"} tables.
    DataTable toTable() const;
    // The names of the entries in order, as the records read through this map name their fields
    // (made on first use, kept until a new name is added).
    const RecordFieldNames::Ref& names() const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> m_index;
    mutable RecordFieldNames::Ref m_names;
};

}  // namespace velmora
