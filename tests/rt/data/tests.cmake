velmora_add_test(NAME rt_data_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/JsonTest.cpp ${CMAKE_CURRENT_LIST_DIR}/XmlTest.cpp
  LIBS velmora_rt)
