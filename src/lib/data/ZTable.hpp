#pragma once
#include <memory>
#include <string>

#include "lib/data/ZDataGrid.hpp"

namespace velmora {

// A named grid, made by the table store; its table name is fixed, its grid name can change.
class ZTable : public ZDataGrid {
public:
    explicit ZTable(std::string tableName = "", std::shared_ptr<ZDataGridHeader> header = nullptr);

    const std::string& TableName() const { return m_tableName; }
    // A table of the same name over a clone of the header (full names on or off) holding the same
    // row objects; the clone's counters restart and its empty cells are filled. Throws
    // "header isn't defined" for a table without columns.
    std::shared_ptr<ZTable> clone(bool fullNames = false) const;

private:
    std::string m_tableName;
};

}  // namespace velmora
