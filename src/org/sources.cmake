list(APPEND VELMORA_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/core/Singleton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data/enum/Constants.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/TimeUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/StringUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/ArrayUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/RandomUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events/AbcDispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events/ComController_org.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events/command/err/Err_Server_COM.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events/command/freshThing/FreshThing_UpdateData_COM.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events/command/notice/NoticeData_Update_COM.cpp
  ${CMAKE_CURRENT_LIST_DIR}/manager/LanguageManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/manager/FontManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/module/ui/common/component/DialogHook.cpp
)
