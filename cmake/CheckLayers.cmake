# Checks the libraries of src/ against the layer rules of OstreloLayers.cmake:
# their declared dependencies and the includes of their sources. Run by ctest:
#   cmake -DMANIFEST=<build>/ostrelo_layers.cmake -DSOURCE_ROOT=<src> -P CheckLayers.cmake
# Each broken rule is one line "layers: ..." on stderr; any of them fails.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/OstreloLayers.cmake)
if(NOT EXISTS "${MANIFEST}" OR NOT IS_DIRECTORY "${SOURCE_ROOT}")
  message(FATAL_ERROR "CheckLayers: needs -DMANIFEST=<file> and -DSOURCE_ROOT=<folder>")
endif()
include(${MANIFEST})
ostrelo_layer_problems(declared)
ostrelo_include_problems(included ${SOURCE_ROOT})
set(problems ${declared} ${included})
list(REMOVE_DUPLICATES problems)
foreach(problem IN LISTS problems)
  message(NOTICE "layers: ${problem}")
endforeach()
list(LENGTH problems count)
get_property(targets GLOBAL PROPERTY OSTRELO_DECLARED_TARGETS)
list(LENGTH targets target_count)
if(count GREATER 0)
  message(FATAL_ERROR "${count} broken layer rule(s) in ${target_count} targets")
endif()
message(STATUS "${target_count} targets keep the layer rules")
