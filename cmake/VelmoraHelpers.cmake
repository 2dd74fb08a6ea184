# velmora_test(<name> SOURCES <files...> LIBS <libs...> [WINDOW] [OPTIMISED])
# A headless unit test links the headless platform backend; a WINDOW test links
# the SDL backend and runs under the Xvfb server its own code starts. An OPTIMISED test's own
# code is optimised as the libraries are: for a test that computes much itself.
# The tests see the game in English whatever the desktop's language; a test of another language
# chooses it itself.
set(velmora_test_language "LC_ALL=C.UTF-8;LANGUAGE=")
function(velmora_test name)
  cmake_parse_arguments(arg "WINDOW;OPTIMISED" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  if(arg_WINDOW)
    target_link_libraries(${name} PRIVATE ${arg_LIBS} tavixunit_sdl velmora_xvfb GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS window RESOURCE_LOCK xvfb TIMEOUT 300
                 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;${velmora_test_language}")
  else()
    target_link_libraries(${name} PRIVATE ${arg_LIBS} tavixunit_headless GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit TIMEOUT 120
                         ENVIRONMENT "${velmora_test_language}")
  endif()
  target_compile_definitions(${name} PRIVATE VELMORA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  # Shared test helpers, as "support/....h".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE velmora_test_seam)  # src/: the libraries' internal headers too
  if(NOT arg_OPTIMISED AND arg_WINDOW)
    velmora_test_compile(${name} velmora_window_test_pch)
  elseif(NOT arg_OPTIMISED)
    velmora_test_compile(${name} velmora_test_pch)
  endif()
endfunction()

# velmora_test_compile(<target> <pch>): a test's own code is built without optimisation (a
# quarter of the compile time under the sanitizers; the libraries it calls stay optimised) and
# reuses a precompiled header of GoogleTest and the standard library, made once.
function(velmora_test_compile name pch)
  target_compile_options(${name} PRIVATE -O0)
  target_precompile_headers(${name} REUSE_FROM ${pch})
endfunction()

# The precompiled headers the tests reuse: one for headless tests and one for window tests, whose
# window backend brings its own definitions (SDL's _REENTRANT), which a header must be made with
# to be used. And the Xvfb starter of the window tests, compiled once. Called once, before the
# test folders are added.
function(velmora_test_support)
  add_library(velmora_test_pch OBJECT ${PROJECT_SOURCE_DIR}/tests/support/precompiled.cpp)
  target_link_libraries(velmora_test_pch PRIVATE GTest::gtest)
  target_compile_options(velmora_test_pch PRIVATE -O0)
  target_precompile_headers(velmora_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/precompiled.h)
  add_library(velmora_window_test_pch OBJECT ${PROJECT_SOURCE_DIR}/tests/support/precompiled.cpp)
  target_link_libraries(velmora_window_test_pch PRIVATE GTest::gtest tavixunit_sdl)
  target_compile_options(velmora_window_test_pch PRIVATE -O0)
  target_precompile_headers(velmora_window_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/precompiled.h)
  add_library(velmora_xvfb OBJECT ${PROJECT_SOURCE_DIR}/tests/platform/window/xvfb.cpp)
  target_link_libraries(velmora_xvfb PRIVATE GTest::gtest)
  target_include_directories(velmora_xvfb PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  velmora_test_compile(velmora_xvfb velmora_test_pch)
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
