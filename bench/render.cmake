velmora_add_bench(NAME bench_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_frame.cpp LIBS velmora_rt)
