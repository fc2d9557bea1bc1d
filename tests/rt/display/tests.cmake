velmora_add_test(NAME rt_display_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TreeTest.cpp ${CMAKE_CURRENT_LIST_DIR}/GeometryTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/HitTestTest.cpp ${CMAKE_CURRENT_LIST_DIR}/PointerTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/BitmapDataTest.cpp
  LIBS velmora_rt)
