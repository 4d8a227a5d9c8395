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
# Line tables are all a crash report needs (see OSTRELO_CHECK_DEBUG_INFO).
if(OSTRELO_CHECK_DEBUG_INFO)
  add_compile_options(${OSTRELO_CHECK_DEBUG_INFO})
endif()
