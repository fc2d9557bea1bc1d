velmora_add_test(NAME lib_data_test LABEL unit
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DataValueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecordFieldsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZDataGridTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZRecordSetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZDataBaseTest.cpp
  LIBS velmora_lib)
# The framework's array and class helpers over dynamic values (they live in the game library).
velmora_add_test(NAME lib_data_org_utils_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ArrayClassUtilTest.cpp
  LIBS velmora_game)
