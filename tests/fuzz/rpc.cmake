include(${CMAKE_CURRENT_LIST_DIR}/FuzzHelpers.cmake)
velmora_add_fuzzer(NAME fuzz_rpc_vars SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_rpc_vars.cpp LIBS velmora_lib)
velmora_add_fuzzer(NAME fuzz_rpc_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_rpc_reply.cpp LIBS velmora_lib)
