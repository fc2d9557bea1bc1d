#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "lib/data/DataValue.hpp"
#include "lib/data/ZDataGridColumn.hpp"

namespace velmora {

class ZDataGrid;

// The columns of a grid, in order of addition, keyed by name.
class ZDataGridHeader {
public:
    using ColumnRef = std::shared_ptr<ZDataGridColumn>;
    // An entry of a Columns write: a column, or a text naming a new TYPE_STRING column.
    using ColumnSpec = std::variant<ColumnRef, DataValue>;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using KeyMap = std::unordered_map<std::string, ColumnRef, Hash, std::equal_to<>>;

    explicit ZDataGridHeader(ZDataGrid* grid = nullptr) : m_grid(grid) {}
    ~ZDataGridHeader();
    ZDataGridHeader(const ZDataGridHeader&) = delete;
    ZDataGridHeader& operator=(const ZDataGridHeader&) = delete;

    const std::vector<ColumnRef>& Columns() const { return m_columns; }
    // Adds the entries in order (see ColumnSpec); anything else throws ZDataError "wrong column
    // format". Entries added before a failing one stay.
    void setColumns(const std::vector<ColumnSpec>& entries);
    // Keys the column under its name and appends it; throws ZDataError "repeated column" when the
    // name is taken.
    void addColumn(const ColumnRef& column);
    // Marks the column at position i as primary (earlier marks stay); ignored outside the columns.
    void setPrimaryIndex(int i);
    const ColumnRef& PrimaryColumn() const { return m_primary; }

    int length() const { return static_cast<int>(m_columns.size()); }
    const KeyMap& Keys() const { return m_keys; }
    // The grid the header was made for (null once that grid is gone).
    ZDataGrid* dataGrid() const { return m_grid; }
    void detachGrid(const ZDataGrid* grid) {
        if (m_grid == grid) m_grid = nullptr;
    }

    // A header for another grid holding clones of these columns, with full names on or off.
    std::shared_ptr<ZDataGridHeader> clone(ZDataGrid* grid, bool fullNames = false) const;

private:
    KeyMap m_keys;
    std::vector<ColumnRef> m_columns;
    ColumnRef m_primary;
    ZDataGrid* m_grid;
};

}  // namespace velmora
