list(APPEND VELMORA_RT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Accelerometer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Ads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceKit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExtensionContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExtensionRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Facebook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalNotificationKit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NativeArgs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NativeText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SilentSwitch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebView.cpp
)
