/*
 * Keeps the columns in an ordered list and in a map by name. setColumns() and clone() both go
 * through addColumn(), which rejects a taken name and gives the column its position as index.
 * Columns point back to the header without owning it.
 */
#include "lib/data/ZDataGridHeader.hpp"

#include "lib/data/ZDataError.hpp"
#include "lib/net/rpc/ZDataFormat.hpp"

namespace velmora {

ZDataGridHeader::~ZDataGridHeader() {
    for (const auto& c : m_columns)
        if (c->header() == this) c->setHeader(nullptr);
}

void ZDataGridHeader::setColumns(const std::vector<ColumnSpec>& entries) {
    for (const auto& e : entries) {
        ColumnRef column;
        if (const auto* c = std::get_if<ColumnRef>(&e)) {
            column = *c;
        } else if (const auto& v = std::get<DataValue>(e); v.isText()) {
            column = std::make_shared<ZDataGridColumn>(std::string(v.text()), ZDataFormat::TYPE_STRING);
        }
        // Reached with null by an empty column reference or a value that is not text.
        if (!column) throw ZDataError("wrong column format");
        column->setHeader(this);
        addColumn(column);
    }
}

void ZDataGridHeader::addColumn(const ColumnRef& column) {
    if (m_keys.find(column->name()) != m_keys.end()) throw ZDataError("repeated column");
    m_keys.emplace(column->name(), column);
    // length() is read before the append, so the third column gets index 2.
    column->setIndex(length());
    m_columns.push_back(column);
}

void ZDataGridHeader::setPrimaryIndex(int i) {
    if (i < 0 || i >= length()) return;
    m_primary = m_columns[static_cast<std::size_t>(i)];
    m_primary->setIsPrimary(true);
}

std::shared_ptr<ZDataGridHeader> ZDataGridHeader::clone(ZDataGrid* grid, bool fullNames) const {
    auto h = std::make_shared<ZDataGridHeader>(grid);
    for (const auto& c : m_columns) {
        auto copy = c->clone(h.get());
        // Must come before addColumn(), which keys by the current name: for a grid named "shop",
        // column "id" is keyed "shop.id".
        copy->setIsFullName(fullNames);
        h->addColumn(copy);
    }
    return h;
}

}  // namespace velmora
