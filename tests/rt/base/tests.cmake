velmora_add_test(NAME rt_world_registry_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WorldRegistryTest.cpp
  LIBS velmora_rt)
velmora_add_test(NAME rt_result_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ResultTest.cpp
  LIBS velmora_rt)
