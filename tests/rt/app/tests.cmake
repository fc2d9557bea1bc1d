velmora_add_test(NAME rt_app_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AppOptionsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ApplicationTest.cpp
  LIBS velmora_rt)
velmora_add_test(NAME rt_window_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WindowTest.cpp
  LIBS velmora_rt)
