velmora_add_test(NAME rt_render_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/RendererTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FilterTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/GoldenSceneTest.cpp ${CMAKE_CURRENT_LIST_DIR}/DirtyRegionTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PngFileTest.cpp ${CMAKE_CURRENT_LIST_DIR}/OpaqueCoverTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/RectFillTest.cpp ${CMAKE_CURRENT_LIST_DIR}/KeptShapeTest.cpp
  LIBS velmora_rt)
