# Build conventions shared by every folder: warnings, sanitizers, the program
# folder of the build tree, and the helpers that declare libraries, tests and
# benchmarks so that each folder's CMakeLists.txt stays a few lines long.

option(OSTRELO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# Version of the build: a revision other than 0 marks a test build.
set(OSTRELO_VERSION_MAJOR 1 CACHE STRING "Major version")
set(OSTRELO_VERSION_MINOR 0 CACHE STRING "Minor version")
set(OSTRELO_VERSION_REVISION 0 CACHE STRING "Revision (0 = release build)")

option(OSTRELO_WERROR "Treat compiler warnings as errors (./test turns it on)" OFF)

add_compile_options(-Wall -Wextra)
if(OSTRELO_WERROR)
  add_compile_options(-Werror)
endif()
if(OSTRELO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Debug information of the sanitizer and fuzz trees: their reports need only
# the line tables (file:line of every frame, inlined ones included), and full
# information costs every compile and link, and disk.
# -DOSTRELO_CHECK_DEBUG_INFO=-g gives a debugger its variables back.
set(OSTRELO_CHECK_DEBUG_INFO "-g1" CACHE STRING
    "Debug information of the sanitizer and fuzz trees (-g1: line tables)")
if(OSTRELO_SANITIZE AND OSTRELO_CHECK_DEBUG_INFO)
  add_compile_options(${OSTRELO_CHECK_DEBUG_INFO})
endif()

# Unity builds: every target made after this point (libraries, tests,
# benchmarks, fuzz programs, in any folder) compiles its sources in batches of
# OSTRELO_UNITY_BATCH files, so that the standard, Qt and GoogleTest headers
# are read, and their templates compiled, once per batch instead of once per
# file. Sources that define a file-local name (anonymous namespace, static)
# which another file of the same target also defines or overloads, or that
# set a macro or a using-directive the next file would see, stay out of the
# batches: mark them in the folder's CMakeLists.txt with
#   ostrelo_keep_apart(File.cpp ui/Other.cpp)
# A redefinition shows as a compile error, and so does a class outside the
# anonymous namespace built on a type inside it (a TEST_F written after the
# namespace of its fixture: -Wsubobject-linkage); an overload of a neighbour's
# function shows nothing, so look for those. OSTRELO_UNITY=OFF builds every
# file alone.
option(OSTRELO_UNITY "Compile each target's sources in unity batches" ON)
set(OSTRELO_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
if(OSTRELO_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${OSTRELO_UNITY_BATCH})
endif()

# ostrelo_keep_apart(<sources...>): these sources of the calling folder
# (relative to it, or absolute) are compiled alone, outside the unity batches.
function(ostrelo_keep_apart)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# The linker: lld when the compiler can use it (a fraction of the time of
# GNU ld on the sanitizer build's large test programs).
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld OSTRELO_HAVE_LLD)
if(OSTRELO_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Precompiled headers (see ostrelo_precompile_headers below), by default in
# the trees of ./test only: at -O2 they can shift gcc's inlining and so its
# warnings, and the program and the benchmarks are built as they always were.
if(OSTRELO_SANITIZE OR OSTRELO_FUZZ)
  set(pch_default ON)
else()
  set(pch_default OFF)
endif()
option(OSTRELO_PCH "Precompile the standard, GoogleTest and Qt headers" ${pch_default})

# ccache fronts every compile. With precompiled headers it must be told that
# they may be used (pch_defines, time_macros) and that a header written a
# moment ago, as a .gch is just before its users compile, may be trusted
# (include_file_mtime, include_file_ctime); set here, not in the user's
# ccache.conf, so that a fresh machine hits its cache from the first rebuild.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(launcher ${CCACHE_PROGRAM})
  if(OSTRELO_PCH)
    set(launcher env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE_PROGRAM})
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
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
include(OstreloLayers)

# Precompiled headers: the Qt Widgets and GoogleTest headers alone cost a ui
# or test batch about half its compile, the standard library a second. Once
# every folder is read, each C++ target gets the headers of what it links
# (the standard library always, GoogleTest with GoogleMock, Qt Widgets),
# compiled once by a small target of that set and reused (REUSE_FROM) by all
# the targets of the same set, which share its flags. A target whose flags
# differ (a module, hidden visibility) compiles without. With gcc's
# -Winvalid-pch and -Werror a reused header that does not fit is an error,
# never a silent difference. Qt Test stays out: it defines each target's own
# folders, which no shared header can match. The headers only come first;
# every source still includes what it uses.
set(OSTRELO_PCH_STD <algorithm> <cstdint> <cstdio> <filesystem> <fstream> <functional>
    <map> <memory> <optional> <sstream> <string> <string_view> <unordered_map> <vector>)
# GoogleMock's header goes with GoogleTest's: it brings no flags of its own.
set(OSTRELO_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)
set(OSTRELO_PCH_QT_WIDGETS <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QDialog>
    <QEvent> <QFontMetrics> <QFrame> <QGroupBox> <QHeaderView> <QKeyEvent> <QLabel>
    <QLineEdit> <QListWidget> <QPainter> <QPushButton> <QRadioButton> <QScreen> <QStyle>
    <QTimer> <QToolButton> <QTreeWidget> <QWidget>)
set(OSTRELO_PCH_GTEST_LIBS GTest::gtest GTest::gmock)
set(OSTRELO_PCH_QT_WIDGETS_LIBS Qt6::Widgets)

# _ostrelo_link_closure(<target> <out>): every target <target> links,
# directly or through the link interfaces of what it links.
function(_ostrelo_link_closure target out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue item)
    if(item IN_LIST seen)
      continue()
    endif()
    if(NOT TARGET ${item})
      # An imported target of a folder's own find_package(): known by name.
      list(APPEND seen ${item})
      continue()
    endif()
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
      continue()
    endif()
    list(APPEND seen ${item})
    set(links)
    if(item STREQUAL target)
      get_target_property(links ${item} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
    foreach(lib IN LISTS links interface)
      if(lib MATCHES "^\\$<LINK_ONLY:([^>]+)>$")
        set(lib ${CMAKE_MATCH_1})
      endif()
      if(lib AND NOT lib MATCHES "-NOTFOUND$" AND NOT lib MATCHES "\\$<" AND (TARGET ${lib} OR lib MATCHES "::"))
        list(APPEND queue ${lib})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# _ostrelo_targets_below(<dir> <out>): the build-system targets of <dir> and
# of every folder under it.
function(_ostrelo_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _ostrelo_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(ostrelo_precompile_headers)
  if(NOT OSTRELO_PCH)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/ostrelo_pch/pch.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled headers' own target compiles only them.\n")
  _ostrelo_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cxx|cc)$")
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
    if(NOT pic)
      set(pic OFF)
    endif()
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(NOT sources OR visibility OR own OR reused)
      continue()
    endif()
    _ostrelo_link_closure(${target} closure)
    foreach(lib IN LISTS closure)
      if(lib MATCHES "^Qt6?::")
        set(pic ON)
      elseif(TARGET ${lib})
        get_target_property(options ${lib} INTERFACE_COMPILE_OPTIONS)
        if("-fPIC" IN_LIST options)
          set(pic ON)
        endif()
      endif()
    endforeach()
    set(sets)
    foreach(set GTEST QT_WIDGETS)
      foreach(lib IN LISTS OSTRELO_PCH_${set}_LIBS)
        if(lib IN_LIST closure)
          list(APPEND sets ${set})
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES sets)
    # Position-independent code (Qt asks it of what links it) is a flag the
    # header must be compiled with as well.
    set(donor ostrelo_pch_std)
    if(pic)
      string(APPEND donor "_pic")
    endif()
    foreach(set IN LISTS sets)
      string(TOLOWER "${donor}_${set}" donor)
    endforeach()
    if(NOT TARGET ${donor})
      add_library(${donor} OBJECT EXCLUDE_FROM_ALL ${source})
      set(headers ${OSTRELO_PCH_STD})
      foreach(set IN LISTS sets)
        list(APPEND headers ${OSTRELO_PCH_${set}})
        target_link_libraries(${donor} PRIVATE ${OSTRELO_PCH_${set}_LIBS})
      endforeach()
      set_target_properties(${donor} PROPERTIES UNITY_BUILD OFF POSITION_INDEPENDENT_CODE ${pic})
      if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        # ccache needs the header's build time left out of a clang PCH.
        target_compile_options(${donor} PRIVATE -Xclang -fno-pch-timestamp)
      endif()
      target_precompile_headers(${donor} PRIVATE ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL ostrelo_precompile_headers)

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
  list(LENGTH ARGN count)
  if(count LESS 2)
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()

# ostrelo_subsystem(<name> LAYER <layer> [DEPENDS <libs...>] [EXTERNAL <imported...>]
#                   [UI_DEPENDS <libs...>] [UI_EXTERNAL <imported...>] [PROGRAM <executable>])
# Declares the subsystem of the calling folder of src/: the core target <name>
# from the folder's *.cpp, and the Qt target <name>_ui from ui/*.cpp when ui/
# exists. The ui target links the core, everything the core declares, its
# UI_DEPENDS and Qt6::Widgets. main.cpp is never part of a library: with
# PROGRAM, it (from ui/ when there, else the folder) becomes that executable,
# in the program folder. A folder without *.cpp has no core target.
# DEPENDS/UI_DEPENDS name libraries of src/; EXTERNAL/UI_EXTERNAL name imported
# targets of outside libraries. The layer rules are in OstreloLayers.cmake.
function(ostrelo_subsystem name)
  cmake_parse_arguments(S "" "LAYER;PROGRAM" "DEPENDS;EXTERNAL;UI_DEPENDS;UI_EXTERNAL" ${ARGN})
  if(S_UNPARSED_ARGUMENTS OR NOT S_LAYER)
    message(FATAL_ERROR "ostrelo_subsystem(${name}): needs LAYER; unexpected: ${S_UNPARSED_ARGUMENTS}")
  endif()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(here ${CMAKE_CURRENT_SOURCE_DIR})

  file(GLOB core_sources CONFIGURE_DEPENDS ${here}/*.cpp)
  list(FILTER core_sources EXCLUDE REGEX "/main\\.cpp$")
  set(ui_depends ${S_DEPENDS} ${S_UI_DEPENDS})
  if(core_sources)
    ostrelo_library(${name} ${core_sources})
    target_link_libraries(${name} PUBLIC ${S_DEPENDS} ${S_EXTERNAL})
    ostrelo_declare_target(${name} FOLDER ${folder} LAYER ${S_LAYER} KIND core
                           DEPENDS ${S_DEPENDS} EXTERNAL ${S_EXTERNAL})
    list(PREPEND ui_depends ${name})
  elseif(S_EXTERNAL)
    message(FATAL_ERROR "ostrelo_subsystem(${name}): EXTERNAL without a core target; use UI_EXTERNAL")
  endif()
  set(main_folder ${here})

  if(IS_DIRECTORY ${here}/ui)
    file(GLOB ui_sources CONFIGURE_DEPENDS ${here}/ui/*.cpp)
    list(FILTER ui_sources EXCLUDE REGEX "/main\\.cpp$")
    ostrelo_library(${name}_ui ${ui_sources})
    set_target_properties(${name}_ui PROPERTIES AUTOMOC ON)
    list(REMOVE_DUPLICATES ui_depends)
    target_link_libraries(${name}_ui PUBLIC ${ui_depends} ${S_UI_EXTERNAL} Qt6::Widgets)
    ostrelo_declare_target(${name}_ui FOLDER ${folder}/ui LAYER ${S_LAYER} KIND ui
                           DEPENDS ${ui_depends} EXTERNAL ${S_EXTERNAL} ${S_UI_EXTERNAL} Qt6::Widgets)
    set(main_folder ${here}/ui)
  endif()
  if(NOT core_sources AND NOT TARGET ${name}_ui)
    message(FATAL_ERROR "ostrelo_subsystem(${name}): ${here} has no *.cpp and no ui/ folder")
  endif()

  if(S_PROGRAM)
    if(NOT EXISTS ${main_folder}/main.cpp)
      message(FATAL_ERROR "ostrelo_subsystem(${name}): PROGRAM ${S_PROGRAM} needs ${main_folder}/main.cpp")
    endif()
    add_executable(${S_PROGRAM} ${main_folder}/main.cpp)
    if(TARGET ${name}_ui)
      target_link_libraries(${S_PROGRAM} PRIVATE ${name}_ui)
    else()
      target_link_libraries(${S_PROGRAM} PRIVATE ${name})
    endif()
    set_target_properties(${S_PROGRAM} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${OSTRELO_PROGRAM_BUILD_DIR})
    add_dependencies(${S_PROGRAM} refdata_databases)
  endif()
endfunction()

# Once every folder is read: the declared dependencies must keep the layers,
# and no core target may link Qt, even by a target_link_libraries() written
# beside the declaration. The declarations are written for the include test.
function(ostrelo_finish_layers)
  ostrelo_layer_problems(problems)
  get_property(targets GLOBAL PROPERTY OSTRELO_DECLARED_TARGETS)
  foreach(target IN LISTS targets)
    get_property(kind GLOBAL PROPERTY OSTRELO_${target}_KIND)
    if(kind STREQUAL "core")
      get_property(declared GLOBAL PROPERTY OSTRELO_${target}_DEPENDS)
      get_property(external GLOBAL PROPERTY OSTRELO_${target}_EXTERNAL)
      get_target_property(links ${target} LINK_LIBRARIES)
      foreach(lib IN LISTS links)
        if((lib MATCHES "Qt" OR lib MATCHES "_ui$") AND NOT lib IN_LIST declared AND NOT lib IN_LIST external)
          list(APPEND problems "${target}: core target links ${lib} beside its ostrelo_subsystem() declaration")
        endif()
      endforeach()
    endif()
  endforeach()
  if(problems)
    list(REMOVE_DUPLICATES problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "The libraries break the layer rules:\n  ${text}")
  endif()
  ostrelo_write_layer_manifest(${OSTRELO_LAYER_MANIFEST})
endfunction()
set(OSTRELO_LAYER_MANIFEST ${CMAKE_BINARY_DIR}/ostrelo_layers.cmake)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL ostrelo_finish_layers)

# ostrelo_test(<name> [SOURCES ...] LIBS ... [LABELS ...]): one GoogleTest
# program, by default of every *.cpp of the folder; each test case becomes one
# ctest entry, run headless in its own temporary tree, with the labels given
# ("endtoend" for the tests that start the built programs: ctest -L endtoend).
function(ostrelo_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_SOURCES)
    file(GLOB T_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${T_SOURCES})
  list(LENGTH T_SOURCES count)
  if(count LESS 2)
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  endif()
  # Not position-independent: ctest starts the program once per test, and a
  # position-independent one spends a third of its start applying its own
  # relocations (a million of them in a sanitizer build).
  target_link_options(${name} PRIVATE -no-pie)
  target_link_libraries(${name} PRIVATE ${T_LIBS} ostrelo_testing GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    OSTRELO_PROGRAM_BUILD_DIR="${OSTRELO_PROGRAM_BUILD_DIR}"
    OSTRELO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    OSTRELO_TEST_BINARY="$<TARGET_FILE:${name}>")
  add_dependencies(${name} refdata_databases)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    # Listing takes well under a second, but on a loaded two-core machine
    # the largest programs have needed more than the default five.
    DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${name}."
    # One variable only: ctest drops the rest of a list here. The sanitizer
    # options and the locale are set by the test support itself.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${T_LABELS}")
endfunction()

# ostrelo_look_smoke(<target> [ARGS ...] [ENV ...]): ctest starts a look-around
# program once, without a screen, so that none stops working unseen. Its
# per-user, temporary and program folders are the build tree's, made afresh
# each time with an empty folder for what it writes, which "@LOOK@" in ARGS
# and ENV (NAME=value, added to its environment) names.
function(ostrelo_look_smoke target)
  cmake_parse_arguments(L "" "" "ARGS;ENV" ${ARGN})
  set(home ${CMAKE_CURRENT_BINARY_DIR}/${target}_home)
  list(TRANSFORM L_ARGS REPLACE "@LOOK@" "${home}/look")
  list(TRANSFORM L_ENV REPLACE "@LOOK@" "${home}/look")
  add_test(NAME look.${target}
    COMMAND sh -c "rm -rf '${home}' && mkdir -p '${home}/look' && exec \"$0\" \"$@\""
            $<TARGET_FILE:${target}> ${L_ARGS})
  set_tests_properties(look.${target} PROPERTIES TIMEOUT 120 LABELS look
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OSTRELO_PROGRAM_DIR=${OSTRELO_PROGRAM_BUILD_DIR};OSTRELO_TEMP_DIR=${home}/temp;OSTRELO_INSTALL_DIR=${home}/install;OSTRELO_SETTINGS_DIR=${home}/settings;${L_ENV}")
endfunction()

# ostrelo_benchmark(<name> SOURCES ... LIBS ...): built by ./test, run by hand.
function(ostrelo_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  # bench/support: also for the headers of those that link none of its libraries.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench/support)
  target_compile_definitions(${name} PRIVATE OSTRELO_PROGRAM_BUILD_DIR="${OSTRELO_PROGRAM_BUILD_DIR}")
  # Benchmarks open the reference databases of the program folder, like the tests.
  add_dependencies(${name} refdata_databases)
endfunction()
