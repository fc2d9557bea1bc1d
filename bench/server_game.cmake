velmora_add_bench(NAME bench_server_game SOURCES ${CMAKE_CURRENT_LIST_DIR}/server_game_battle.cpp
  LIBS velmora_lib PkgConfig::HTTPLIB)
target_include_directories(bench_server_game PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(bench_server_game PRIVATE VELMORA_SERVER_BIN="$<TARGET_FILE:velmora-server>")
add_dependencies(bench_server_game velmora-server)
velmora_add_bench(NAME bench_server_parallel SOURCES ${CMAKE_CURRENT_LIST_DIR}/server_parallel.cpp
  LIBS velmora_lib PkgConfig::HTTPLIB)
target_include_directories(bench_server_parallel PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(bench_server_parallel PRIVATE VELMORA_SERVER_BIN="$<TARGET_FILE:velmora-server>")
add_dependencies(bench_server_parallel velmora-server)
