velmora_add_bench(NAME bench_hub SOURCES ${CMAKE_CURRENT_LIST_DIR}/hub_frame.cpp LIBS velmora_game)
