# Build conventions shared by every folder: warnings, sanitizers, the program
# folder of the build tree, and the helpers that declare libraries, tests and
# benchmarks so that each folder's CMakeLists.txt stays a few lines long.

option(OSTRELO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# Version of the build: a revision other than 0 marks a test build.
set(OSTRELO_VERSION_MAJOR 1 CACHE STRING "Major version")
set(OSTRELO_VERSION_MINOR 0 CACHE STRING "Minor version")
set(OSTRELO_VERSION_REVISION 0 CACHE STRING "Revision (0 = release build)")

add_compile_options(-Wall -Wextra)
if(OSTRELO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# The program folder of the build tree: executables, reference and template
# databases. It is read-only for the program at run time.
set(OSTRELO_PROGRAM_BUILD_DIR ${CMAKE_BINARY_DIR}/program)
file(MAKE_DIRECTORY ${OSTRELO_PROGRAM_BUILD_DIR})

find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport)
include(GoogleTest)

# Adds every immediate child folder of <dir> that has a CMakeLists.txt.
function(ostrelo_add_children dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/${dir}
       CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# ostrelo_library(<target> <sources...>): a static library whose headers are
# included as "<folder>/<Header>.h" from src/.
function(ostrelo_library target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()

# ostrelo_test(<name> SOURCES ... LIBS ...): one GoogleTest program; each test
# case becomes one ctest entry, run headless in its own temporary tree.
function(ostrelo_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ostrelo_testing GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    OSTRELO_PROGRAM_BUILD_DIR="${OSTRELO_PROGRAM_BUILD_DIR}"
    OSTRELO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    OSTRELO_TEST_BINARY="$<TARGET_FILE:${name}>")
  add_dependencies(${name} refdata_databases)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1;LC_ALL=C.UTF-8")
endfunction()

# ostrelo_benchmark(<name> SOURCES ... LIBS ...): built by ./test, run by hand.
function(ostrelo_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(${name} PRIVATE OSTRELO_PROGRAM_BUILD_DIR="${OSTRELO_PROGRAM_BUILD_DIR}")
endfunction()
