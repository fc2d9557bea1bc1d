velmora_add_test(NAME rt_bytes_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ByteArrayTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ZlibTest.cpp
  LIBS velmora_rt)
