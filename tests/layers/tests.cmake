# Reads every quoted include of src/ and server/src and checks the build's layers.
velmora_add_test(NAME layers_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LayerCheck.cpp ${CMAKE_CURRENT_LIST_DIR}/LayerTest.cpp)
