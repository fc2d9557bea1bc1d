/*
 * Fills rows with defaults from the header's columns and turns column references into positions.
 * setData() replaces the rows and restarts numbering, while addRow() appends and lets it continue.
 * Both measure against the header, so its columns must be in place first. Rows are shared lists,
 * so a filled cell shows up for every holder of that row.
 */
#include "lib/data/ZDataGrid.hpp"

#include <cmath>

#include "lib/data/ZDataError.hpp"

namespace velmora {

// Only a header made here gets this grid as its back pointer; a given one keeps the grid it was
// made for.
ZDataGrid::ZDataGrid(std::shared_ptr<ZDataGridHeader> header, std::optional<Rows> rows)
    : m_header(header ? std::move(header) : std::make_shared<ZDataGridHeader>(this)) {
    if (rows) setData(std::move(*rows));
}

ZDataGrid::~ZDataGrid() {
    // The header is shared and may outlive the grid, so its plain pointer back has to be cleared.
    if (m_header) m_header->detachGrid(this);
}

void ZDataGrid::setData(Rows rows) {
    const auto width = static_cast<std::size_t>(m_header->length());
    if (width == 0) throw ZDataError("header isn't defined");
    if (!rows.empty() && rows.front() && rows.front()->size() > width) throw ZDataError("data beyond header number");
    // A null row becomes an empty list, which lets the loops below dereference every row.
    for (auto& r : rows)
        if (!r) r = std::make_shared<DataList>();
    m_data = std::move(rows);
    for (const auto& column : m_header->Columns()) {
        // Numbers are used up only by none cells: with increment 1, a column holding none, 7, none
        // becomes 1, 7, 2.
        column->resetIncrement();
        const auto at = static_cast<std::size_t>(column->index());
        for (const auto& row : m_data) {
            if (row->size() <= at) row->resize(at + 1);
            if ((*row)[at].isNone()) (*row)[at] = column->defaultValue();
        }
    }
}

void ZDataGrid::createFromDataGrid(const ZDataGrid& other) {
    setHeader(other.m_header);
    setData(other.m_data);
}

void ZDataGrid::addColumn(const ZDataGridHeader::ColumnRef& column) {
    m_header->addColumn(column);
    // The header's addColumn() sets the index but not the back pointer. Setting it afterwards
    // means a rejected column keeps its old header.
    column->setHeader(m_header.get());
    for (const auto& row : m_data) row->push_back(column->defaultValue());
}

void ZDataGrid::addRows(const Rows& rows) {
    // When a row throws, the ones before it stay added.
    for (const auto& r : rows) addRow(r);
}

void ZDataGrid::addRow(Row row) {
    if (!row) row = std::make_shared<DataList>();
    if (row->size() > static_cast<std::size_t>(m_header->length())) throw ZDataError("data beyond header number");
    m_data.push_back(row);
    fillRow(*row);
}

void ZDataGrid::fillRow(DataList& row) {
    for (const auto& column : m_header->Columns()) {
        const auto at = static_cast<std::size_t>(column->index());
        if (row.size() <= at) row.resize(at + 1);
        if (row[at].isNone()) row[at] = column->defaultValue();
    }
}

int ZDataGrid::findKey(std::string_view name) const {
    const auto& keys = m_header->Keys();
    auto it = keys.find(name);
    return it == keys.end() ? -1 : it->second->index();
}

void ZDataGrid::fixMapKey(const Rows& rows, int column) const {
    if (column < 0) return;
    const auto at = static_cast<std::size_t>(column);
    const double width = m_header->length();
    for (const auto& row : rows) {
        if (!row || row->size() <= at) continue;
        DataValue& cell = (*row)[at];
        DataValue result = cell;
        // The number test comes first, so a numeric text is taken as a position even if a column
        // has that name.
        if (auto n = cell.numberOf()) {
            result = std::trunc(*n) == *n && std::abs(*n) < 9.0e15 ? DataValue(static_cast<std::int64_t>(*n)) : DataValue(*n);
        } else if (cell.isText()) {
            const int k = findKey(cell.text());
            if (k < 0) throw ZDataError("can't find the key");
            result = k;
        }
        // Checked on the result before the cell is written, so a failing cell keeps its old value.
        // With three columns, 2 passes and 3 throws.
        if (result.isNumber() && (result.toNumber() >= width || result.toNumber() < 0))
            throw ZDataError("beyond the keys' range");
        cell = std::move(result);
    }
}

}  // namespace velmora
