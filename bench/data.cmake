velmora_add_bench(NAME bench_data SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_recordset.cpp LIBS velmora_lib)
