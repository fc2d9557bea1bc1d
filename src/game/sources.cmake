list(APPEND VELMORA_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/util/FormatUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/util/ServerTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data/vo/MapVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data/vo/PetVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controller/PlayerController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data/PlayerData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data/BattleStoryData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/util/SearchUtil.cpp
)
