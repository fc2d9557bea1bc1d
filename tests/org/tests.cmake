velmora_add_test(NAME org_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ConstantsAndUtilsTest.cpp
  LIBS velmora_game)
