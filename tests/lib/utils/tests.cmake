velmora_add_test(NAME lib_utils_test LABEL unit
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ZOperatorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZTraversalTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VFormatterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZReplacerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UploadPostHelperTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZDragerScreenShotTest.cpp
  LIBS velmora_lib)
