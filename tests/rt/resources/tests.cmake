velmora_add_test(NAME rt_resources_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SymbolParserTest.cpp ${CMAKE_CURRENT_LIST_DIR}/JsonLibraryTest.cpp
  LIBS velmora_rt)
