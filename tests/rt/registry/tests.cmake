velmora_add_test(NAME rt_registry_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ClassRegistryTest.cpp ${CMAKE_CURRENT_LIST_DIR}/LibraryTest.cpp
  LIBS velmora_rt)
