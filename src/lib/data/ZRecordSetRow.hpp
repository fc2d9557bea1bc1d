#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "lib/data/RecordFields.hpp"
#include "lib/data/ZDataGrid.hpp"
#include "lib/data/ZRecordSetHeaderMap.hpp"

namespace velmora {

// One record of a record set: the rows of the joined grids side by side, and a snapshot of their
// cells by field name (FieldData), taken whenever the rows are set or extended.
class ZRecordSetRow {
public:
    using MapRef = std::shared_ptr<const ZRecordSetHeaderMap>;

    // fieldRoom: entries of FieldData to make room for at once (a set that expects more grids to
    // join asks for more, so joining them moves nothing).
    explicit ZRecordSetRow(MapRef map, std::optional<ZDataGrid::Rows> rows = std::nullopt, std::size_t fieldRoom = 0);

    int Index() const { return m_index; }
    void setIndex(int i) { m_index = i; }

    // Entry t is the row of the t-th joined grid.
    const ZDataGrid::Rows& Data() const { return m_data; }
    // Replaces the rows and rebuilds FieldData from the record's own map.
    void setData(ZDataGrid::Rows rows);
    const RecordFields& FieldData() const { return m_fieldData; }

    // Appends a table row, then fills FieldData from the given map only.
    void addRowData(const ZRecordSetHeaderMap& map, ZDataGrid::Row row);
    // FieldData under each of the map's names (the record's own map when null) becomes the cell
    // the entry points to; a cell the record lacks reads as none. Other names stay.
    void makeMapData(const ZRecordSetHeaderMap* map = nullptr);

    // The cell at a table and column position; none where the record lacks it.
    const DataValue& cell(int tableIndex, int columnIndex) const;

private:
    int m_index = 0;
    ZDataGrid::Rows m_data;
    RecordFields m_fieldData;
    MapRef m_map;
};

}  // namespace velmora
