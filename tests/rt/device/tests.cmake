velmora_add_test(NAME rt_device_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DeviceKitTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LocalNotificationKitTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FacebookTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AccelerometerTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/NativeTextTest.cpp
  LIBS velmora_rt)
