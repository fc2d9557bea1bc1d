#include "lib/data/ZRecordSetRow.hpp"

namespace velmora {

namespace {
const DataValue kNone;
}

ZRecordSetRow::ZRecordSetRow(MapRef map, std::optional<ZDataGrid::Rows> rows, std::size_t fieldRoom)
    : m_map(std::move(map)) {
    m_fieldData.reserve(fieldRoom);
    if (rows) setData(std::move(*rows));
}

void ZRecordSetRow::setData(ZDataGrid::Rows rows) {
    m_data = std::move(rows);
    m_fieldData.clear();
    makeMapData();
}

void ZRecordSetRow::addRowData(const ZRecordSetHeaderMap& map, ZDataGrid::Row row) {
    m_data.push_back(std::move(row));
    if (m_fieldData.entries().capacity() < m_fieldData.size() + map.size())
        m_fieldData.reserve(m_fieldData.size() + map.size());
    // The entries of a joined grid mostly name the row just added: its cells are read directly.
    const int added = static_cast<int>(m_data.size()) - 1;
    const DataList* cells = m_data.back().get();
    for (const auto& e : map.entries()) {
        const auto col = static_cast<std::size_t>(e.field.columnIndex);
        const bool own = e.field.tableIndex == added && e.field.columnIndex >= 0 && cells && col < cells->size();
        m_fieldData.set(e.name, own ? (*cells)[col] : cell(e.field.tableIndex, e.field.columnIndex));
    }
}

void ZRecordSetRow::makeMapData(const ZRecordSetHeaderMap* map) {
    if (!map) map = m_map.get();
    if (!map) return;
    if (m_fieldData.entries().capacity() < m_fieldData.size() + map->size())
        m_fieldData.reserve(m_fieldData.size() + map->size());
    for (const auto& e : map->entries()) m_fieldData.set(e.name, cell(e.field.tableIndex, e.field.columnIndex));
}

const DataValue& ZRecordSetRow::cell(int tableIndex, int columnIndex) const {
    if (tableIndex < 0 || columnIndex < 0 || static_cast<std::size_t>(tableIndex) >= m_data.size()) return kNone;
    const auto& row = m_data[static_cast<std::size_t>(tableIndex)];
    if (!row || static_cast<std::size_t>(columnIndex) >= row->size()) return kNone;
    return (*row)[static_cast<std::size_t>(columnIndex)];
}

}  // namespace velmora
