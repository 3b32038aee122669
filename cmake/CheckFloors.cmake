# The floors of game/ (docs/ARCHITECTURE.md draws them) and the check that keeps them:
#     cmake -DROOT=<source dir> -P cmake/CheckFloors.cmake
# A file in a game/ folder may include its own floor's folders and every floor below; an include of
# a folder on a higher floor fails the check, with the file, the line and both floors named.
# Two folders of game/ that include each other fail too, on one floor or two, with every include
# between them. Nothing in engine/ may include anything of game/. Every spelling of an include
# counts: quoted or in angle brackets, from game/ or from the folder ("game/ui/X.h", "ui/X.h"), or
# relative to the including file ("../ui/X.h"). CTest runs this as the test "Floors".

# Top to bottom. Folders share a floor only where neither includes the other; a folder that
# includes another stands above it.
set(FLOORS
  "boot"                       # entry points: boot, display, script runner and its hooks, sim, content check, events, prefs
  "scenes"                     # the three scenes and every template; where the rooms are wired to each other
  "controls zoo"               # the race controls (they open screens), the zoo
  "ui"                         # screens and widgets
  "race"                       # the race: level load, start, finish, rankings
  "racer pets"                 # the racers and their drivers; the spirit animals
  "track content art"          # the track pieces racers run on; the readers of the level and model formats; procedural looks
  "services audio"             # the service layer; the sounds
  "core")                      # constants, saved data, game manager, utilities

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "CheckFloors: pass -DROOT=<the source directory>")
endif()
cmake_path(ABSOLUTE_PATH ROOT NORMALIZE)
string(REGEX REPLACE "(.)/$" "\\1" ROOT "${ROOT}")
# Another tree with floors of its own (the check's test over tests/fixtures/floors) passes them as
# -DFLOOR_LIST="top,middle folders,bottom": floors separated by commas, top first.
if(DEFINED FLOOR_LIST)
  string(REPLACE "," ";" FLOORS "${FLOOR_LIST}")
endif()

# folder -> floor number (0 = top)
set(_known "")
list(LENGTH FLOORS _floorCount)
math(EXPR _last "${_floorCount} - 1")
foreach(_i RANGE ${_last})
  list(GET FLOORS ${_i} _floor)
  string(REPLACE " " ";" _folders "${_floor}")
  foreach(_f IN LISTS _folders)
    set(_floorOf_${_f} ${_i})
    list(APPEND _known ${_f})
  endforeach()
endforeach()

set(_problems "")
set(_folderEdges "")   # "from>to" for every include from one game/ folder into another

# Every folder of game/ stands on a floor.
file(GLOB _entries LIST_DIRECTORIES true RELATIVE "${ROOT}/game" "${ROOT}/game/*")
foreach(_e IN LISTS _entries)
  if(IS_DIRECTORY "${ROOT}/game/${_e}" AND NOT _e IN_LIST _known)
    list(APPEND _problems "game/${_e}/: on no floor: add it to FLOORS in cmake/CheckFloors.cmake and to the picture in docs/ARCHITECTURE.md")
  endif()
endforeach()

# Reads the includes of `file` into `out` as "line|spelling" entries, the spelling as written with
# its quotes or angle brackets ("ui/X.h", <ui/X.h>).
function(_includes file out)
  file(READ "${file}" _text)
  # One list entry per line of text, so an entry's place is its line number. Backslashes,
  # semicolons and square brackets would join or split entries; no include spelling needs them.
  string(REPLACE "\r" "" _text "${_text}")
  string(REPLACE "\\" "/" _text "${_text}")
  string(REPLACE ";" "," _text "${_text}")
  string(REPLACE "[" "(" _text "${_text}")
  string(REPLACE "]" ")" _text "${_text}")
  string(REPLACE "\n" ";" _all "${_text}")
  set(_result "")
  set(_n 0)
  foreach(_line IN LISTS _all)
    math(EXPR _n "${_n} + 1")
    if(_line MATCHES "^[ \t]*#[ \t]*include[ \t]*(\"[^\"]+\"|<[^>]+>)")
      list(APPEND _result "${_n}|${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${_result}" PARENT_SCOPE)
endfunction()

# The file an include reaches, relative to ROOT, as the compiler finds it: a quoted include first
# beside the including file, then (either spelling) in each of `searchDirs` (relative to ROOT, ""
# for ROOT itself). An include no file answers (a library's) is taken at its word: a path that
# runs into game/ ("../ui/X.h", "game/ui/X.h") still names game/; `out` is empty otherwise.
function(_resolve fromFile spelling searchDirs out)
  string(LENGTH "${spelling}" _len)
  math(EXPR _len "${_len} - 2")
  string(SUBSTRING "${spelling}" 1 ${_len} _path)
  cmake_path(GET fromFile PARENT_PATH _fromDir)
  set(_candidates "")
  if(spelling MATCHES "^\"")
    list(APPEND _candidates "${_fromDir}/${_path}")
  endif()
  foreach(_dir IN LISTS searchDirs)
    if(_dir STREQUAL "")
      list(APPEND _candidates "${_path}")
    else()
      list(APPEND _candidates "${_dir}/${_path}")
    endif()
  endforeach()
  foreach(_c IN LISTS _candidates)
    cmake_path(SET _n NORMALIZE "${_c}")
    if(NOT _n MATCHES "^\\.\\./" AND EXISTS "${ROOT}/${_n}" AND NOT IS_DIRECTORY "${ROOT}/${_n}")
      set(${out} "${_n}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  cmake_path(SET _beside NORMALIZE "${_fromDir}/${_path}")
  if(_path MATCHES "^\\.\\./" AND _beside MATCHES "^game/")
    set(${out} "${_beside}" PARENT_SCOPE)
  elseif(_path MATCHES "^game/")
    set(${out} "${_path}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# game/ builds with game/ and the source root on its include path (game/CMakeLists.txt).
set(_gameSearch "game;")
file(GLOB_RECURSE _gameFiles RELATIVE "${ROOT}" "${ROOT}/game/*.h" "${ROOT}/game/*.cpp")
list(SORT _gameFiles)
foreach(_file IN LISTS _gameFiles)
  if(NOT _file MATCHES "^game/([^/]+)/")
    continue()
  endif()
  set(_from ${CMAKE_MATCH_1})
  if(NOT DEFINED _floorOf_${_from})
    continue()   # reported above
  endif()
  _includes("${ROOT}/${_file}" _incs)
  foreach(_inc IN LISTS _incs)
    string(REGEX MATCH "^([0-9]+)\\|(.*)$" _m "${_inc}")
    set(_line ${CMAKE_MATCH_1})
    set(_spelling "${CMAKE_MATCH_2}")
    _resolve("${_file}" "${_spelling}" "${_gameSearch}" _target)
    if(NOT _target MATCHES "^game/([^/]+)/")
      continue()   # engine/, a library, a file of game/ itself
    endif()
    set(_to ${CMAKE_MATCH_1})
    if(_to STREQUAL _from OR NOT DEFINED _floorOf_${_to})
      continue()   # its own folder; a folder on no floor is reported above
    endif()
    list(APPEND _folderEdges "${_from}>${_to}")
    list(APPEND _includesOf_${_from}_${_to} "${_file}:${_line}: includes ${_spelling}")
    if(_floorOf_${_to} LESS _floorOf_${_from})
      list(GET FLOORS ${_floorOf_${_to}} _upper)
      list(GET FLOORS ${_floorOf_${_from}} _lower)
      list(APPEND _problems
        "${_file}:${_line}: includes ${_spelling}: ${_to}/ stands on the floor \"${_upper}\", above ${_from}/ on \"${_lower}\" (raise an event or take a small interface the lower floor owns)")
    endif()
  endforeach()
endforeach()

# Two folders that include each other, on one floor or two, are one room in two places: neither
# can be read, tested or changed without the other.
list(REMOVE_DUPLICATES _folderEdges)
list(SORT _folderEdges)
foreach(_edge IN LISTS _folderEdges)
  string(REPLACE ">" ";" _pair "${_edge}")
  list(GET _pair 0 _a)
  list(GET _pair 1 _b)
  if(_a STRLESS _b AND DEFINED _includesOf_${_b}_${_a})
    set(_text "${_a}/ and ${_b}/ include each other (one of them must not know the other: it raises an event or owns a small interface the other implements):")
    foreach(_via IN LISTS _includesOf_${_a}_${_b} _includesOf_${_b}_${_a})
      string(APPEND _text "\n    ${_via}")
    endforeach()
    list(APPEND _problems "${_text}")
  endif()
endforeach()

# The engine knows nothing of the game. Its targets cannot see game/ (engine/CMakeLists.txt); a
# relative path still could, and an include of a game folder's name would once the path changed.
set(_engineSearch ";game")
file(GLOB_RECURSE _engineFiles RELATIVE "${ROOT}" "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp")
list(SORT _engineFiles)
foreach(_file IN LISTS _engineFiles)
  _includes("${ROOT}/${_file}" _incs)
  foreach(_inc IN LISTS _incs)
    string(REGEX MATCH "^([0-9]+)\\|(.*)$" _m "${_inc}")
    set(_line ${CMAKE_MATCH_1})
    set(_spelling "${CMAKE_MATCH_2}")
    _resolve("${_file}" "${_spelling}" "${_engineSearch}" _target)
    if(_target MATCHES "^game/")
      list(APPEND _problems "${_file}:${_line}: includes ${_spelling}: engine/ includes nothing of game/")
    endif()
  endforeach()
endforeach()

list(LENGTH _problems _count)
if(_count GREATER 0)
  # One problem a line, as written (an error message would be wrapped and indented).
  list(JOIN _problems "\n" _text)
  message(NOTICE "${_text}")
  message(FATAL_ERROR "${_count} problem(s) with the floors (docs/ARCHITECTURE.md), listed above")
endif()
list(LENGTH _gameFiles _files)
message(STATUS "floors kept: ${_files} files of game/, engine/ apart")
