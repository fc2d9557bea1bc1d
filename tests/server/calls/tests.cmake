velmora_add_test(NAME server_game_test LABEL server
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScriptedPlayerTest.cpp ${CMAKE_CURRENT_LIST_DIR}/RefusalTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SocialArenaTest.cpp ${CMAKE_CURRENT_LIST_DIR}/GameClockTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ArenaAttackRuleTest.cpp
  LIBS velmora_server_core)
