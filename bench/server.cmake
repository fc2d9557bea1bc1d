velmora_add_bench(NAME bench_server SOURCES ${CMAKE_CURRENT_LIST_DIR}/server_login.cpp LIBS velmora_lib PkgConfig::HTTPLIB)
target_include_directories(bench_server PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(bench_server PRIVATE VELMORA_SERVER_BIN="$<TARGET_FILE:velmora-server>")
add_dependencies(bench_server velmora-server)
