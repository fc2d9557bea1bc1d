/*
 * Keeps a record's rows and copies their cells into named fields through a header map. setData()
 * starts the fields afresh from the record's own map, while addRowData() adds one row and fills
 * only the names in the map it is given. Both resolve positions with the bounds rules of cell(),
 * so a short or null row yields none instead of failing.
 */
#include "lib/data/ZRecordSetRow.hpp"

namespace velmora {

namespace {
// cell() returns a reference, so its "none" must be an object that outlives the call.
const DataValue kNone;
}

ZRecordSetRow::ZRecordSetRow(MapRef map, std::optional<ZDataGrid::Rows> rows, std::size_t fieldRoom)
    : m_map(std::move(map)) {
    m_fieldData.reserve(fieldRoom);
    if (rows) setData(std::move(*rows));
}

void ZRecordSetRow::setData(ZDataGrid::Rows rows) {
    m_data = std::move(rows);
    // Cleared first, or names set by an earlier join but absent from the own map would keep their
    // old cells.
    m_fieldData.clear();
    makeMapData();
}

void ZRecordSetRow::addRowData(const ZRecordSetHeaderMap& map, ZDataGrid::Row row) {
    m_data.push_back(std::move(row));
    if (m_fieldData.values().capacity() < m_fieldData.size() + map.size())
        m_fieldData.reserve(m_fieldData.size() + map.size());
    // The entries of a joined grid mostly name the row just added: its cells are read directly.
    const int added = static_cast<int>(m_data.size()) - 1;
    const DataList* cells = m_data.back().get();
    const auto& entries = map.entries();
    // names() and entries() share one order, so k selects the name and its position alike. When a
    // third row is added, added is 2: entries for table 2 read the new row directly, others go
    // through cell().
    m_fieldData.setAll(map.names(), [&](std::size_t k) -> const DataValue& {
        const auto& f = entries[k].field;
        const auto col = static_cast<std::size_t>(f.columnIndex);
        const bool own = f.tableIndex == added && f.columnIndex >= 0 && cells && col < cells->size();
        return own ? (*cells)[col] : cell(f.tableIndex, f.columnIndex);
    });
}

void ZRecordSetRow::makeMapData(const ZRecordSetHeaderMap* map) {
    if (!map) map = m_map.get();
    if (!map) return;
    if (m_fieldData.values().capacity() < m_fieldData.size() + map->size())
        m_fieldData.reserve(m_fieldData.size() + map->size());
    const auto& entries = map->entries();
    m_fieldData.setAll(map->names(), [&](std::size_t k) -> const DataValue& {
        return cell(entries[k].field.tableIndex, entries[k].field.columnIndex);
    });
}

const DataValue& ZRecordSetRow::cell(int tableIndex, int columnIndex) const {
    if (tableIndex < 0 || columnIndex < 0 || static_cast<std::size_t>(tableIndex) >= m_data.size()) return kNone;
    const auto& row = m_data[static_cast<std::size_t>(tableIndex)];
    if (!row || static_cast<std::size_t>(columnIndex) >= row->size()) return kNone;
    return (*row)[static_cast<std::size_t>(columnIndex)];
}

}  // namespace velmora
