velmora_add_test(NAME native_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/OstrelGamesKitTest.cpp
  LIBS velmora_game)
