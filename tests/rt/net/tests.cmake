set(_velmora_net_tests ${CMAKE_CURRENT_LIST_DIR}/URLLoaderTest.cpp ${CMAKE_CURRENT_LIST_DIR}/AssetRootsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UrlOpenerTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ReachabilityProbeTest.cpp)
get_property(_velmora_has_pictures GLOBAL PROPERTY VELMORA_RT_HAS_PICTURE_LOADER)
if(_velmora_has_pictures)
  list(APPEND _velmora_net_tests ${CMAKE_CURRENT_LIST_DIR}/PictureLoaderTest.cpp)
endif()
velmora_add_test(NAME rt_net_tests LABEL unit SOURCES ${_velmora_net_tests} LIBS velmora_rt PkgConfig::HTTPLIB)
