# The data library: dynamic values, reflection, grids, tables, record sets, the table store and
# the data processor.
list(APPEND VELMORA_LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DataTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordFieldNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZBoundMethod.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZDataBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZDataGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZDataGridColumn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZDataGridHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZDataProcessor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZMemberTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZRecordSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZRecordSetHeaderMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZRecordSetRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZTable.cpp)
