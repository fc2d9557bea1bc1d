velmora_add_test(NAME rt_text_layout_test LABEL unit
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Utf8Test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextRestrictTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HtmlTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextLayoutTest.cpp
  LIBS velmora_rt)

velmora_add_test(NAME rt_text_field_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextFieldTest.cpp
  LIBS velmora_rt)
