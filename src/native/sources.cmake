list(APPEND VELMORA_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/OstrelGamesKitDeviceInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OstrelGamesKitHttpService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalNotification.cpp
)
