velmora_add_bench(NAME bench_home SOURCES ${CMAKE_CURRENT_LIST_DIR}/home_frame.cpp LIBS velmora_game)
