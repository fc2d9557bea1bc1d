list(APPEND VELMORA_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/util/FormatUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/util/ServerTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data/vo/MapVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data/vo/PetVO.cpp
)
