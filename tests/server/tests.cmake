velmora_add_test(NAME server_content_test LABEL server
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ContentTest.cpp
  LIBS velmora_server_core)
velmora_add_test(NAME server_login_test LABEL server
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoginFlowTest.cpp ${CMAKE_CURRENT_LIST_DIR}/BadInputTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/HttpPagesTest.cpp
  LIBS velmora_server_core pugixml::pugixml)
