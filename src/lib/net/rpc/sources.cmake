# The wire codec (values, packager, batch codec, error value) builds into velmora_wire, which the
# stand-in server shares; the remote-call client on top of it into velmora_lib.
list(APPEND VELMORA_WIRE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RpcBatchCodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WireValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZDataPackager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZRPCError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZTypeData.cpp)
list(APPEND VELMORA_LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/URLLoaderTransport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZRPCClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZRPCHandlePool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZRPCRequester.cpp)
