# libFuzzer support, shared by every tests/fuzz/<area>.cmake.
# With VELMORA_FUZZ the whole build gets -fsanitize=fuzzer-no-link,address,undefined from the
# configure line (see scripts/fuzz); velmora_add_fuzzer links one executable with -fsanitize=fuzzer.
include_guard(GLOBAL)

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "fuzz targets need clang; none are configured")
endif()

# velmora_add_fuzzer(NAME <fuzz_name> SOURCES ... [LIBS ...])
function(velmora_add_fuzzer)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_compile_definitions(${F_NAME} PRIVATE VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  velmora_warnings(${F_NAME})
endfunction()
