velmora_add_test(NAME org_net_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ServerInterfaceManagerTest.cpp
  LIBS velmora_game)
