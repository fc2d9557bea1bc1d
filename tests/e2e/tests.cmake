velmora_add_test(NAME e2e_startup_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupE2ETest.cpp
  LIBS velmora_game velmora_server_core)
