# The floor check over the small tree in tests/fixtures/floors (floors "top", "left right", "low"):
# it fails, reporting each include below by file and line and the two folders of one floor that
# include each other, and nothing else: not the includes of a file beside it, of its own folder,
# downward, of the engine or of a library, nor one in a comment.
#     cmake -DCHECK=<cmake/CheckFloors.cmake> -DFIXTURE=<tests/fixtures/floors> -P CheckFloorsTest.cmake
cmake_minimum_required(VERSION 3.25)

set(_above "top/ stands on the floor \"top\", above low/ on \"low\" (raise an event or take a small interface the lower floor owns)")
set(_engine "engine/ includes nothing of game/")
set(EXPECTED
  "game/stray/: on no floor: add it to FLOORS in cmake/CheckFloors.cmake and to the picture in docs/ARCHITECTURE.md"
  "left/ and right/ include each other (one of them must not know the other: it raises an event or owns a small interface the other implements):"
  "    game/left/Left.h:3: includes \"right/Right.h\""
  "    game/right/Right.h:3: includes \"../left/Left.h\""
  "game/low/Low.cpp:6: includes \"top/Top.h\": ${_above}"
  "game/low/Low.cpp:7: includes \"game/top/Top.h\": ${_above}"
  "game/low/Low.cpp:8: includes <top/Top.h>: ${_above}"
  "game/low/Low.cpp:9: includes <game/top/Top.h>: ${_above}"
  "game/low/Low.cpp:10: includes \"../top/Top.h\": ${_above}"
  "game/low/Low.cpp:11: includes \"../../game/top/Top.h\": ${_above}"
  "engine/core/Core.cpp:3: includes <game/low/Low.h>: ${_engine}"
  "engine/core/Core.cpp:4: includes \"game/low/Low.h\": ${_engine}"
  "engine/core/Core.cpp:5: includes \"../../game/low/Low.h\": ${_engine}"
  "engine/core/Core.cpp:6: includes \"low/Low.h\": ${_engine}"
  "engine/core/Core.cpp:7: includes \"game/gone/Removed.h\": ${_engine}")

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} "-DFLOOR_LIST=top,left right,low" -P ${CHECK}
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(_rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with upward includes:\n${_out}${_err}")
endif()

# The reported problems: every line the check prints before its closing error.
string(REPLACE ";" "," _err "${_err}")
string(FIND "${_err}" "CMake Error" _end)
string(SUBSTRING "${_err}" 0 ${_end} _listed)
string(REPLACE "\n" ";" _lines "${_listed}")
list(FILTER _lines EXCLUDE REGEX "^$")
set(_failures "")
foreach(_want IN LISTS EXPECTED)
  list(FIND _lines "${_want}" _at)
  if(_at EQUAL -1)
    string(APPEND _failures "not reported: ${_want}\n")
  endif()
endforeach()
foreach(_got IN LISTS _lines)
  list(FIND EXPECTED "${_got}" _at)
  if(_at EQUAL -1)
    string(APPEND _failures "reported but not expected: ${_got}\n")
  endif()
endforeach()
if(_failures)
  message(FATAL_ERROR "${_failures}the check said:\n${_err}")
endif()
list(LENGTH EXPECTED _count)
message(STATUS "the floor check reports every seeded problem of ${FIXTURE} (${_count} lines), and nothing else")
