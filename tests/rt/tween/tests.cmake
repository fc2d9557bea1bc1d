velmora_add_test(NAME rt_tween_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TweenTest.cpp ${CMAKE_CURRENT_LIST_DIR}/DisplayTweenTest.cpp
  LIBS velmora_rt)
