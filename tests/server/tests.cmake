velmora_add_test(NAME server_content_test LABEL server
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ContentTest.cpp
  LIBS velmora_server_core)
velmora_add_test(NAME server_login_test LABEL server
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoginFlowTest.cpp ${CMAKE_CURRENT_LIST_DIR}/BadInputTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/HttpPagesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/PersistenceTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PlayerStoreTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AtRestTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SlowClientTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ParallelTest.cpp ${CMAKE_CURRENT_LIST_DIR}/WalWriteBufferTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SecretsTest.cpp
  LIBS velmora_server_core pugixml::pugixml)
velmora_add_test(NAME server_program_test LABEL server
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgramTest.cpp ${CMAKE_CURRENT_LIST_DIR}/RestartTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/BombTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CrashLoopTest.cpp
  LIBS velmora_server_core)
target_compile_definitions(server_program_test PRIVATE VELMORA_SERVER_BIN="$<TARGET_FILE:velmora-server>")
add_dependencies(server_program_test velmora-server)
