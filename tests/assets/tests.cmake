velmora_add_test(NAME assets_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AssetsTest.cpp
  LIBS velmora_rt)
