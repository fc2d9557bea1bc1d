velmora_add_test(NAME rt_events_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventDispatcherTest.cpp ${CMAKE_CURRENT_LIST_DIR}/EventFlowTest.cpp
  LIBS velmora_rt)
