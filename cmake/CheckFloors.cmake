# The floors of game/ (docs/ARCHITECTURE.md draws them) and the check that keeps them:
#     cmake -DROOT=<source dir> -P cmake/CheckFloors.cmake
# A file in a game/ folder may include its own floor's folders and every floor below; an include of
# a folder on a higher floor fails the check, with the file, the line and both floors named.
# Nothing in engine/ may include anything of game/. CTest runs this as the test "Floors".

# Top to bottom; the folders of one floor may include each other.
set(FLOORS
  "boot"                       # entry points: boot, display, script runner and its hooks, sim, content check, events, prefs
  "scenes"                     # the three scenes and every template; where the rooms are wired to each other
  "ui controls zoo"            # screens, race controls, the zoo
  "race racer track pets content"  # the race, its racers, the track pieces, the spirit animals, the readers of the level and model formats
  "art"                        # procedural looks
  "core services audio")       # constants, saved data, game manager, utilities; the service layer; the sounds

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "CheckFloors: pass -DROOT=<the source directory>")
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

# Every folder of game/ stands on a floor.
file(GLOB _entries LIST_DIRECTORIES true RELATIVE "${ROOT}/game" "${ROOT}/game/*")
foreach(_e IN LISTS _entries)
  if(IS_DIRECTORY "${ROOT}/game/${_e}" AND NOT _e IN_LIST _known)
    list(APPEND _problems "game/${_e}/: on no floor; add it to FLOORS in cmake/CheckFloors.cmake and to the picture in docs/ARCHITECTURE.md")
  endif()
endforeach()

# Reads the quoted includes of `file` into `out` as "line|path" entries.
function(_includes file out)
  file(STRINGS "${file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(_result "")
  # file(STRINGS) drops line numbers; find each include's line by a second pass over the text.
  file(READ "${file}" _text)
  string(REPLACE ";" "\\;" _text "${_text}")
  string(REPLACE "\n" ";" _all "${_text}")
  set(_n 0)
  foreach(_line IN LISTS _all)
    math(EXPR _n "${_n} + 1")
    if(_line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      list(APPEND _result "${_n}|${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${_result}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE _gameFiles RELATIVE "${ROOT}" "${ROOT}/game/*.h" "${ROOT}/game/*.cpp")
list(SORT _gameFiles)
foreach(_file IN LISTS _gameFiles)
  string(REGEX MATCH "^game/([^/]+)/" _m "${_file}")
  if(NOT _m)
    continue()
  endif()
  set(_from ${CMAKE_MATCH_1})
  if(NOT DEFINED _floorOf_${_from})
    continue()   # reported above
  endif()
  _includes("${ROOT}/${_file}" _incs)
  foreach(_inc IN LISTS _incs)
    string(REGEX MATCH "^([0-9]+)\\|([^/]+)/" _m2 "${_inc}")
    if(NOT _m2)
      continue()   # a file beside it
    endif()
    set(_line ${CMAKE_MATCH_1})
    set(_to ${CMAKE_MATCH_2})
    if(NOT DEFINED _floorOf_${_to})
      continue()   # engine/, a library
    endif()
    if(_floorOf_${_to} LESS _floorOf_${_from})
      string(REGEX REPLACE "^[0-9]+\\|" "" _path "${_inc}")
      list(GET FLOORS ${_floorOf_${_to}} _upper)
      list(GET FLOORS ${_floorOf_${_from}} _lower)
      list(APPEND _problems
        "${_file}:${_line}: includes \"${_path}\": ${_to}/ stands on the floor \"${_upper}\", above ${_from}/ on \"${_lower}\" (raise an event or take a small interface the lower floor owns)")
    endif()
  endforeach()
endforeach()

# The engine knows nothing of the game.
file(GLOB_RECURSE _engineFiles RELATIVE "${ROOT}" "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp")
foreach(_file IN LISTS _engineFiles)
  _includes("${ROOT}/${_file}" _incs)
  foreach(_inc IN LISTS _incs)
    string(REGEX MATCH "^([0-9]+)\\|(game/)?([^/]+)/" _m2 "${_inc}")
    set(_line "${CMAKE_MATCH_1}")
    set(_game "${CMAKE_MATCH_2}")
    set(_to "${CMAKE_MATCH_3}")
    if(_m2 AND (_game OR DEFINED _floorOf_${_to}))
      string(REGEX REPLACE "^[0-9]+\\|" "" _path "${_inc}")
      list(APPEND _problems "${_file}:${_line}: includes \"${_path}\": engine/ includes nothing of game/")
    endif()
  endforeach()
endforeach()

list(LENGTH _problems _count)
if(_count GREATER 0)
  list(JOIN _problems "\n" _text)
  message(FATAL_ERROR "${_count} include(s) run upward:\n${_text}")
endif()
list(LENGTH _gameFiles _files)
message(STATUS "floors kept: ${_files} files of game/, engine/ apart")
