velmora_add_bench(NAME bench_battle SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle_board.cpp LIBS velmora_game)
