/*
 * Holds a column's names, its stored default and its running number. On a numbering column
 * defaultValue() changes state, so it must be called once per cell filled. clone() goes through
 * the constructor, which repeats the type check and starts a new counter.
 */
#include "lib/data/ZDataGridColumn.hpp"

#include "lib/data/ZDataError.hpp"
#include "lib/data/ZDataGrid.hpp"
#include "lib/data/ZDataGridHeader.hpp"
#include "lib/net/rpc/ZDataFormat.hpp"

namespace velmora {

ZDataGridColumn::ZDataGridColumn(std::string name, int dataType, bool isPrimary, DataValue defaultValue,
                                 bool isIncrese, int increment)
    : m_plainName(name), m_name(std::move(name)), m_dataType(dataType), m_default(std::move(defaultValue)),
      m_isPrimary(isPrimary) {
    // Using the setter makes a wrong type throw during construction.
    setIsIncrese(isIncrese);
    m_increment = increment;
}

DataValue ZDataGridColumn::defaultValue() {
    if (!m_isIncrese) return m_default;
    // The step is added before the value is returned, so increment 5 gives 5, 10, 15.
    m_currentIncrement += m_increment;
    return DataValue(m_currentIncrement);
}

void ZDataGridColumn::setIsIncrese(bool on) {
    if (!on) return;
    if (m_dataType != ZDataFormat::TYPE_INT && m_dataType != ZDataFormat::TYPE_UINT)
        throw ZDataError("column is not the int type");
    m_isIncrese = true;
}

void ZDataGridColumn::setIsFullName(bool on) {
    m_isFullName = on;
    // The grid is reached through the header, so that must be set first. Its name is read just
    // now; a later setName() does not change m_name.
    const ZDataGrid* grid = m_header ? m_header->dataGrid() : nullptr;
    if (on && grid && grid->name() && !grid->name()->empty())
        m_name = *grid->name() + "." + m_plainName;
    else
        m_name = m_plainName;
}

std::shared_ptr<ZDataGridColumn> ZDataGridColumn::clone(ZDataGridHeader* header) const {
    auto c = std::make_shared<ZDataGridColumn>(m_plainName, m_dataType, m_isPrimary, m_default, m_isIncrese,
                                               m_increment);
    c->m_header = header;
    return c;
}

}  // namespace velmora
