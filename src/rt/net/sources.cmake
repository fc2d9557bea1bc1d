list(APPEND VELMORA_RT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AssetRoots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Network.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetworkManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReachabilityProbe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/URLLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UrlOpener.cpp)
# The picture loader decodes through BitmapData: built once the display area compiles it.
cmake_path(SET _velmora_bitmapdata_cpp NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../display/BitmapData.cpp")
if(_velmora_bitmapdata_cpp IN_LIST VELMORA_RT_SOURCES)
  list(APPEND VELMORA_RT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/PictureLoader.cpp)
  set_property(GLOBAL PROPERTY VELMORA_RT_HAS_PICTURE_LOADER ON)
endif()
