/*
 * Names a grid when it is built and clones it, giving the copy its header before its rows; the row
 * list is copied.
 */
#include "lib/data/ZTable.hpp"

namespace velmora {

ZTable::ZTable(std::string tableName, std::shared_ptr<ZDataGridHeader> header)
    : ZDataGrid(std::move(header)), m_tableName(std::move(tableName)) {
    setName(m_tableName);
}

std::shared_ptr<ZTable> ZTable::clone(bool fullNames) const {
    auto copy = std::make_shared<ZTable>(m_tableName);
    copy->setHeader(Header()->clone(copy.get(), fullNames));
    copy->setData(Rows(Data()));
    return copy;
}

}  // namespace velmora
