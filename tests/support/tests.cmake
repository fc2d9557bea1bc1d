# What the client test programs share: the world reset and the main that runs it around every case.
add_library(velmora_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/World.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestMain.cpp)
target_include_directories(velmora_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(velmora_test_support PUBLIC velmora_game GTest::gtest GTest::gmock)
velmora_warnings(velmora_test_support)

velmora_add_test(NAME world_reset_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WorldTest.cpp
  LIBS velmora_game)
