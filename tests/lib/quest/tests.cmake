velmora_add_test(NAME lib_quest_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/QuestEngineTest.cpp
  LIBS velmora_lib)
