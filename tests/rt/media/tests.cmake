velmora_add_test(NAME rt_media_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/VideoStreamTest.cpp
  LIBS velmora_rt)
