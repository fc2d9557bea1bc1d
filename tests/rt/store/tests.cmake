velmora_add_test(NAME rt_store_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DeviceStoreTest.cpp
  LIBS velmora_rt)
