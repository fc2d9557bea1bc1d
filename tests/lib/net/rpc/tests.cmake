velmora_add_test(NAME lib_rpc_codec_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WireCodecTest.cpp ${CMAKE_CURRENT_LIST_DIR}/RpcBatchCodecTest.cpp
  LIBS velmora_lib)
velmora_add_test(NAME lib_rpc_client_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZRPCClientTest.cpp
  LIBS velmora_lib)
velmora_add_test(NAME lib_rpc_http_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZRPCHttpTest.cpp
  LIBS velmora_lib PkgConfig::HTTPLIB Threads::Threads)
