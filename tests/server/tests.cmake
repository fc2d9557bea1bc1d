velmora_add_test(NAME server_content_test LABEL server
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ContentTest.cpp
  LIBS velmora_server_core)
