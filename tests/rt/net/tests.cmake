velmora_add_test(NAME rt_net_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/URLLoaderTest.cpp ${CMAKE_CURRENT_LIST_DIR}/AssetRootsTest.cpp
  LIBS velmora_rt PkgConfig::HTTPLIB)
