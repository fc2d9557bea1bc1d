velmora_add_bench(NAME bench_codec SOURCES ${CMAKE_CURRENT_LIST_DIR}/codec_wire.cpp LIBS velmora_lib)
