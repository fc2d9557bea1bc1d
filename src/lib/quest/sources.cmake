# The quest engine: quests and condition groups, their conditions, triggers and trigger data.
list(APPEND VELMORA_LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/QuestCondition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestFuze.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestFuzeBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/conditions/FuzeFireCondition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/conditions/PropChangeCondition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/conditions/QuestCompleteCondition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/triggerData/PropertyData.cpp)
