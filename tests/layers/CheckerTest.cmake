# The layer checker over a small fixture tree: clean declarations pass, and
# the broken ones give exactly one line for each broken rule.
#   cmake -DCHECKER=<CheckLayers.cmake> -DFIXTURE=<this folder>/fixture -P CheckerTest.cmake
cmake_minimum_required(VERSION 3.25)
function(run_checker manifest result_var lines_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${FIXTURE}/${manifest} -DSOURCE_ROOT=${FIXTURE}/src -P ${CHECKER}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE "\n" ";" all "${out}\n${err}")
  list(FILTER all INCLUDE REGEX "^layers: ")
  list(SORT all)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${lines_var} "${all}" PARENT_SCOPE)
endfunction()

set(failures)
run_checker(clean.cmake result lines)
if(NOT result EQUAL 0 OR lines)
  list(APPEND failures "clean fixture refused (exit ${result}): ${lines}")
endif()

set(expected
  "layers: high: core target links Qt6::Core (Qt belongs in the ui/ target)"
  "layers: high: depends on 'missing', which is no library of src/ (outside libraries go in EXTERNAL)"
  "layers: lost: unknown layer 'middle' (layers: runtime platform base data objects formats validation subsystem program)"
  "layers: mid/Mid.cpp: core target mid includes Qt (<QString>)"
  "layers: mid/Mid.cpp: includes \"nowhere/Thing.h\", which no library of src/ holds"
  "layers: mid/Mid.cpp: mid includes \"low/ui/Form.h\" of low_ui, which it does not declare"
  "layers: mid/Mid.cpp: mid includes \"side/Side.h\" of side, which it does not declare"
  "layers: mid/Mid.cpp: mid includes <sqlite3.h> but does not link SQLite::SQLite3"
  "layers: mid: layer base depends on high of the higher layer data"
  "layers: side: core target depends on the Qt target low_ui"
)
list(SORT expected)
run_checker(broken.cmake result lines)
if(result EQUAL 0)
  list(APPEND failures "broken fixture passed")
endif()
if(NOT lines STREQUAL expected)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${lines})
  set(extra ${lines})
  list(REMOVE_ITEM extra ${expected})
  list(JOIN missing "\n    " missing)
  list(JOIN extra "\n    " extra)
  list(APPEND failures "broken fixture:\n  not reported:\n    ${missing}\n  reported but not expected:\n    ${extra}")
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
