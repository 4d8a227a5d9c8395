# Compiler flags of the fuzzing tree (OSTRELO_FUZZ, clang only): every library
# gets libFuzzer's coverage hooks and the address and undefined-behaviour
# sanitizers; the fuzz programs themselves link libFuzzer (fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "OSTRELO_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
endif()
if(OSTRELO_SANITIZE)
  message(FATAL_ERROR "OSTRELO_FUZZ brings its own sanitizers; leave OSTRELO_SANITIZE off")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
# The list's digest is on the command line, so that a change to it rebuilds
# (and misses the compiler cache) instead of keeping stale hooks.
set(OSTRELO_COVERAGE_IGNORE ${CMAKE_CURRENT_LIST_DIR}/coverage-ignore.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${OSTRELO_COVERAGE_IGNORE})
file(SHA1 ${OSTRELO_COVERAGE_IGNORE} OSTRELO_COVERAGE_IGNORE_DIGEST)
string(SUBSTRING ${OSTRELO_COVERAGE_IGNORE_DIGEST} 0 12 OSTRELO_COVERAGE_IGNORE_DIGEST)
add_compile_options(-fsanitize-coverage-ignorelist=${OSTRELO_COVERAGE_IGNORE}
                    -DOSTRELO_COVERAGE_IGNORE=${OSTRELO_COVERAGE_IGNORE_DIGEST})
# Line tables are all a crash report needs (see OSTRELO_CHECK_DEBUG_INFO).
if(OSTRELO_CHECK_DEBUG_INFO)
  add_compile_options(${OSTRELO_CHECK_DEBUG_INFO})
endif()
