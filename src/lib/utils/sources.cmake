# Library utilities: operators over dynamic values and the reflection listing.
list(APPEND VELMORA_LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ZOperator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZTraversal.cpp)
