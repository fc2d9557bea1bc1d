list(APPEND VELMORA_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/core/Singleton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data/enum/Constants.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/TimeUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/StringUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/ArrayUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/RandomUtil.cpp
)
