list(APPEND VELMORA_SERVER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ServerLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Content.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WalWriteBuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Database.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Secrets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SessionStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dictionary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginCalls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Calls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpFront.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Server.cpp
)
