velmora_add_bench(NAME bench_battle SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle_board.cpp LIBS velmora_game)
velmora_add_bench(NAME bench_battle_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle_frame.cpp LIBS velmora_game)
