include(${CMAKE_CURRENT_LIST_DIR}/FuzzHelpers.cmake)
velmora_add_fuzzer(NAME fuzz_bytes SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_bytes.cpp LIBS velmora_rt)
