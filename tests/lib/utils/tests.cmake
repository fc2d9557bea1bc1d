velmora_add_test(NAME lib_utils_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZOperatorTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ZTraversalTest.cpp
  LIBS velmora_lib)
