# Library utilities: operators over dynamic values, the reflection listing, date and placeholder
# formatting, multipart bodies, dragging and screen capture.
list(APPEND VELMORA_LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UploadPostHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VFormatter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZDrager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZOperator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZRegExp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZReplacer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZScreenShot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZTraversal.cpp)
