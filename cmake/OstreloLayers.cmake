# The layers of the libraries of src/ and the rules the build holds them to:
# a library depends only on its own layer and the layers below it, a core
# target never links or includes Qt, and a target includes only the headers of
# the libraries it declares. Usable from a project and from `cmake -P`.

# The layers, lowest first. Every library of src/ names one of them; messages
# shares the layer of objects; validation stands above formats because it
# reaches base's and runtime's text helpers.
set(OSTRELO_LAYERS
  runtime
  platform     # platform, its adapters (platform/db, ...) and its ui target
  base
  data
  objects      # objects, messages
  formats
  validation
  subsystem    # the subsystems of the main program, the print module, the attached documents, the common XML format
  program      # the programs
)

# Headers of outside libraries that a target may include only when it links
# the library: <header>=<imported target>.
set(OSTRELO_EXTERNAL_HEADERS
  "sqlite3.h=SQLite::SQLite3"
)

# ostrelo_declare_target(<target> FOLDER <folder under src/> LAYER <layer>
#                        KIND core|ui [DEPENDS <libs...>] [EXTERNAL <imported...>])
# Records one target for the checks. DEPENDS are libraries of src/ (for a ui
# target, its own core and everything the core declares); EXTERNAL are
# imported targets of outside libraries.
function(ostrelo_declare_target target)
  cmake_parse_arguments(D "" "FOLDER;LAYER;KIND" "DEPENDS;EXTERNAL" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY OSTRELO_DECLARED_TARGETS ${target})
  foreach(field FOLDER LAYER KIND DEPENDS EXTERNAL)
    set_property(GLOBAL PROPERTY OSTRELO_${target}_${field} "${D_${field}}")
  endforeach()
endfunction()

function(_ostrelo_get target field out)
  get_property(value GLOBAL PROPERTY OSTRELO_${target}_${field})
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# ostrelo_layer_problems(<out>): one message per broken rule of the declared
# dependencies (layers, Qt in core targets, undeclared libraries).
function(ostrelo_layer_problems out)
  get_property(targets GLOBAL PROPERTY OSTRELO_DECLARED_TARGETS)
  set(problems)
  foreach(target IN LISTS targets)
    _ostrelo_get(${target} LAYER layer)
    _ostrelo_get(${target} KIND kind)
    _ostrelo_get(${target} DEPENDS depends)
    _ostrelo_get(${target} EXTERNAL external)
    list(FIND OSTRELO_LAYERS "${layer}" rank)
    if(rank EQUAL -1)
      list(JOIN OSTRELO_LAYERS " " known)
      list(APPEND problems "${target}: unknown layer '${layer}' (layers: ${known})")
      continue()
    endif()
    foreach(dep IN LISTS depends)
      if(NOT dep IN_LIST targets)
        list(APPEND problems "${target}: depends on '${dep}', which is no library of src/ (outside libraries go in EXTERNAL)")
        continue()
      endif()
      _ostrelo_get(${dep} LAYER dep_layer)
      _ostrelo_get(${dep} KIND dep_kind)
      list(FIND OSTRELO_LAYERS "${dep_layer}" dep_rank)
      if(dep_rank GREATER rank)
        list(APPEND problems "${target}: layer ${layer} depends on ${dep} of the higher layer ${dep_layer}")
      endif()
      if(kind STREQUAL "core" AND dep_kind STREQUAL "ui")
        list(APPEND problems "${target}: core target depends on the Qt target ${dep}")
      endif()
    endforeach()
    if(kind STREQUAL "core")
      foreach(lib IN LISTS external)
        if(lib MATCHES "^Qt")
          list(APPEND problems "${target}: core target links ${lib} (Qt belongs in the ui/ target)")
        endif()
      endforeach()
    endif()
  endforeach()
  set(${out} "${problems}" PARENT_SCOPE)
endfunction()

# ostrelo_include_problems(<out> <source root>): scans the headers and sources
# of each declared target's folder (not its subfolders) for includes of Qt in
# a core target, of libraries of src/ the target does not declare directly,
# and of outside libraries it does not link.
function(ostrelo_include_problems out root)
  get_property(targets GLOBAL PROPERTY OSTRELO_DECLARED_TARGETS)
  set(folders)
  foreach(target IN LISTS targets)
    _ostrelo_get(${target} FOLDER folder)
    list(APPEND folders ${folder})
    set(owner_of_${folder} ${target})
  endforeach()

  set(problems)
  foreach(target IN LISTS targets)
    _ostrelo_get(${target} FOLDER folder)
    _ostrelo_get(${target} KIND kind)
    _ostrelo_get(${target} DEPENDS allowed)
    _ostrelo_get(${target} EXTERNAL external)
    list(APPEND allowed ${target})
    file(GLOB files LIST_DIRECTORIES false ${root}/${folder}/*.h ${root}/${folder}/*.hpp ${root}/${folder}/*.cpp)
    list(SORT files)
    foreach(file IN LISTS files)
      file(RELATIVE_PATH shown ${root} ${file})
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(line IN LISTS lines)
        if(NOT line MATCHES "include[ \t]*([<\"])([^>\"]+)[>\"]")
          continue()
        endif()
        set(quote "${CMAKE_MATCH_1}")
        set(header "${CMAKE_MATCH_2}")
        if(quote STREQUAL "<" AND header MATCHES "^(Q[A-Za-z]|qt)")
          if(kind STREQUAL "core")
            list(APPEND problems "${shown}: core target ${target} includes Qt (<${header}>)")
          endif()
          continue()
        endif()
        if(quote STREQUAL "<")
          foreach(pair IN LISTS OSTRELO_EXTERNAL_HEADERS)
            string(REPLACE "=" ";" pair "${pair}")
            list(GET pair 0 known)
            list(GET pair 1 imported)
            if(header STREQUAL known AND NOT imported IN_LIST external)
              list(APPEND problems "${shown}: ${target} includes <${header}> but does not link ${imported}")
            endif()
          endforeach()
        endif()
        # The library that holds the header: the longest folder it lies in.
        get_filename_component(dir "${header}" DIRECTORY)
        set(owner "")
        set(best -1)
        foreach(candidate IN LISTS folders)
          string(LENGTH "${candidate}" length)
          if((dir STREQUAL candidate OR dir MATCHES "^${candidate}/") AND length GREATER best)
            set(owner ${owner_of_${candidate}})
            set(best ${length})
          endif()
        endforeach()
        if(owner STREQUAL "")
          if(quote STREQUAL "\"" AND NOT dir STREQUAL "")
            list(APPEND problems "${shown}: includes \"${header}\", which no library of src/ holds")
          endif()
        elseif(NOT owner IN_LIST allowed)
          list(APPEND problems "${shown}: ${target} includes \"${header}\" of ${owner}, which it does not declare")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${problems}" PARENT_SCOPE)
endfunction()

# ostrelo_write_layer_manifest(<file>): the declarations as a script that
# ostrelo_declare_target() reads back (the include test runs it).
function(ostrelo_write_layer_manifest file)
  get_property(targets GLOBAL PROPERTY OSTRELO_DECLARED_TARGETS)
  set(text "# Written at configure time from the ostrelo_subsystem() calls.\n")
  foreach(target IN LISTS targets)
    string(APPEND text "ostrelo_declare_target(${target}")
    foreach(field FOLDER LAYER KIND DEPENDS EXTERNAL)
      _ostrelo_get(${target} ${field} value)
      if(NOT value STREQUAL "")
        list(JOIN value " " value)
        string(APPEND text " ${field} ${value}")
      endif()
    endforeach()
    string(APPEND text ")\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}")
endfunction()
