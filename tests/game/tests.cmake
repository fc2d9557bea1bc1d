velmora_add_test(NAME game_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/RecordsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/NeighbourServicesTest.cpp
  LIBS velmora_game)
