list(APPEND VELMORA_RT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DeviceStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoryDeviceStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrivateFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteDeviceStore.cpp)
