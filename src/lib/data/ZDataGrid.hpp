#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/data/DataValue.hpp"
#include "lib/data/ZDataGridHeader.hpp"

namespace velmora {

// An in-memory table: a header of typed, named columns and rows of cells. Rows are held by
// reference: the grid keeps the very row lists it is given and writes column defaults into their
// empty cells (a missing cell or none). Misuse throws ZDataError with a fixed text.
class ZDataGrid {
public:
    using Row = ListRef;
    using Rows = std::vector<Row>;

    // Without a header the grid makes an empty one of its own; with rows, writes Data.
    explicit ZDataGrid(std::shared_ptr<ZDataGridHeader> header = nullptr, std::optional<Rows> rows = std::nullopt);
    virtual ~ZDataGrid();
    ZDataGrid(const ZDataGrid&) = delete;
    ZDataGrid& operator=(const ZDataGrid&) = delete;

    // None until set.
    const std::optional<std::string>& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    const Rows& Data() const { return m_data; }
    // Throws "header isn't defined" without columns and "data beyond header number" when the
    // first row is longer than the header (only the first row is measured); then takes the rows,
    // restarts every auto-numbering column and fills empty cells column by column, in row order.
    void setData(Rows rows);

    const std::shared_ptr<ZDataGridHeader>& Header() const { return m_header; }
    void setHeader(std::shared_ptr<ZDataGridHeader> header) { m_header = std::move(header); }

    // Takes the other grid's header and rows (shared, not copied).
    void createFromDataGrid(const ZDataGrid& other);
    // Adds a column (throws "repeated column" before any row changes) and appends its default to
    // every row.
    void addColumn(const ZDataGridHeader::ColumnRef& column);
    void addRows(const Rows& rows);
    // Throws "data beyond header number" for a row longer than the header; appends the row and
    // fills its empty cells (auto-numbering continues).
    void addRow(Row row);
    // The position of the column keyed under the name, or -1.
    int findKey(std::string_view name) const;
    // Turns column `column` of each row from a column reference (a number, a numeric text or a
    // column name) into a column position of this grid. Throws "can't find the key" for a name
    // no column has and "beyond the keys' range" for a position outside the columns (negative
    // ones included); rows before the failing one stay converted. Rows lacking the cell are
    // left alone.
    void fixMapKey(const Rows& rows, int column = 0) const;

private:
    void fillRow(DataList& row);

    std::optional<std::string> m_name;
    std::shared_ptr<ZDataGridHeader> m_header;
    Rows m_data;
};

}  // namespace velmora
