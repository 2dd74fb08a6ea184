# velmora_test(<name> SOURCES <files...> LIBS <libs...> [WINDOW])
# A headless unit test links the headless platform backend; a WINDOW test links
# the SDL backend and runs under the Xvfb server its own code starts.
function(velmora_test name)
  cmake_parse_arguments(arg "WINDOW" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  if(arg_WINDOW)
    target_link_libraries(${name} PRIVATE ${arg_LIBS} tavixunit_sdl GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS window RESOURCE_LOCK xvfb TIMEOUT 300
                 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  else()
    target_link_libraries(${name} PRIVATE ${arg_LIBS} tavixunit_headless GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit TIMEOUT 120)
  endif()
  target_compile_definitions(${name} PRIVATE VELMORA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  # Shared test helpers, as "support/....h".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE velmora_test_seam)  # src/: the libraries' internal headers too
endfunction()

# velmora_bench(<name> SOURCES <files...> LIBS <libs...> [WINDOW])
function(velmora_bench name)
  cmake_parse_arguments(arg "WINDOW" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
  if(arg_WINDOW)
    target_link_libraries(${name} PRIVATE ${arg_LIBS} tavixunit_sdl benchmark::benchmark)
  else()
    target_link_libraries(${name} PRIVATE ${arg_LIBS} tavixunit_headless benchmark::benchmark)
  endif()
  # Its own helpers, and the tests' shared ones as "support/....h".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench/support ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE velmora_test_seam)  # src/: the libraries' internal headers too
endfunction()

# velmora_fuzzer(<name> SOURCES <files...> LIBS <libs...> CORPUS <dir>)
# Registered in fuzz_targets.txt of the build folder, which the test script runs briefly.
function(velmora_fuzzer name)
  cmake_parse_arguments(arg "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${arg_LIBS} tavixunit_headless)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/support ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE velmora_test_seam)  # src/: the libraries' internal headers too
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  file(APPEND ${CMAKE_BINARY_DIR}/fuzz_targets.txt "${name} ${arg_CORPUS}\n")
endfunction()

# velmora_add_folders(<folder>): every folder below <folder> but support/ (shared headers), each
# with its CMakeLists.txt.
function(velmora_add_folders parent)
  file(GLOB folders LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/${parent}/*)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${folder} AND NOT folder MATCHES "/support$")
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()
