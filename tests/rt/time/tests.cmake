velmora_add_test(NAME rt_time_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ClockSchedulerTest.cpp
  LIBS velmora_rt)
velmora_add_test(NAME rt_frameloop_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameLoopTest.cpp
  LIBS velmora_rt)
velmora_add_test(NAME rt_movieclip_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MovieClipTest.cpp
  LIBS velmora_rt)
