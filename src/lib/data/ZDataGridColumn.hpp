#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "lib/data/DataValue.hpp"

namespace velmora {

class ZDataGridHeader;

// One typed, named column of a grid header. dataType is a ZDataFormat type number. An
// auto-numbering column hands out increment, 2 x increment, ... through defaultValue().
class ZDataGridColumn {
public:
    // Throws ZDataError "column is not the int type" when isIncrese is asked for a column that is
    // neither TYPE_INT nor TYPE_UINT.
    ZDataGridColumn(std::string name, int dataType, bool isPrimary = false, DataValue defaultValue = {},
                    bool isIncrese = false, int increment = 1);

    // The header that holds the column (null before it is added, or once that header is gone).
    ZDataGridHeader* header() const { return m_header; }
    void setHeader(ZDataGridHeader* h) { m_header = h; }

    const std::string& plainName() const { return m_plainName; }
    // The name the header keys the column under.
    const std::string& name() const { return m_name; }
    int dataType() const { return m_dataType; }
    bool isPrimary() const { return m_isPrimary; }
    void setIsPrimary(bool p) { m_isPrimary = p; }
    int index() const { return m_index; }
    void setIndex(int i) { m_index = i; }

    // The next number on an auto-numbering column (every read uses one up), else the stored default.
    DataValue defaultValue();
    // The stored default, without numbering.
    const DataValue& storedDefault() const { return m_default; }

    bool isIncrese() const { return m_isIncrese; }
    // true switches auto-numbering on (throws ZDataError "column is not the int type" for other
    // types); false is ignored.
    void setIsIncrese(bool on);
    int increment() const { return m_increment; }
    std::int64_t currentIncrement() const { return m_currentIncrement; }
    void resetIncrement() { m_currentIncrement = 0; }

    bool isFullName() const { return m_isFullName; }
    // On: the name becomes "<grid name>.<plain name>" when the header's grid has a non-empty name,
    // else the plain name. The header's keys are not updated.
    void setIsFullName(bool on);

    // A copy for another header: plain name, type, key mark, stored default, numbering and step;
    // counter 0 and full naming off. Cloning never advances this column's counter.
    std::shared_ptr<ZDataGridColumn> clone(ZDataGridHeader* header) const;

private:
    ZDataGridHeader* m_header = nullptr;
    std::string m_plainName;
    std::string m_name;
    int m_dataType;
    DataValue m_default;
    bool m_isPrimary;
    int m_index = 0;
    bool m_isFullName = false;
    bool m_isIncrese = false;
    int m_increment = 1;
    std::int64_t m_currentIncrement = 0;
};

}  // namespace velmora
