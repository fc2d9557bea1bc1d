# One warning set for every target of the project.
function(velmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
  if(VELMORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# velmora_add_test(NAME <name> LABEL <unit|server|e2e> SOURCES ... [LIBS ...])
# One GoogleTest executable registered with CTest under the given label. Client tests get the
# main of tests/support, which resets the world around every case; the server has no world.
function(velmora_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_LABEL STREQUAL "server")
    set(test_main GTest::gtest_main)
  else()
    set(test_main velmora_test_support)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock ${test_main})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               VELMORA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  velmora_warnings(${T_NAME})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABEL}" TIMEOUT 600
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()

# velmora_add_bench(NAME <name> SOURCES ... [LIBS ...])
function(velmora_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${B_NAME} PRIVATE VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  velmora_warnings(${B_NAME})
endfunction()
