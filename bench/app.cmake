velmora_add_bench(NAME bench_title SOURCES ${CMAKE_CURRENT_LIST_DIR}/title_script.cpp)
add_dependencies(bench_title velmora)
