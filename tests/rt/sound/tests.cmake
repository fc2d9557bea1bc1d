velmora_add_test(NAME rt_sound_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SoundTest.cpp
  LIBS velmora_rt)
