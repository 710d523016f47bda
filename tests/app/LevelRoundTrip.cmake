# Imports LEVEL as the user level NAME into a fresh data folder DIR, exports it again, and
# checks that the exported file holds the same bytes and that the folder holds only the level
# and its thumbnail.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
set(exported "${DIR}.exported.txt")
foreach(step "--import-level;${LEVEL};${NAME}" "--export-level;${NAME};${exported}")
  execute_process(COMMAND ${GAME} ${step} --data-dir "${DIR}" RESULT_VARIABLE rc
    ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${step}: exit code ${rc}\n${err}")
  endif()
endforeach()
file(READ "${LEVEL}" original HEX)
file(READ "${exported}" copy HEX)
if(NOT original STREQUAL copy)
  message(FATAL_ERROR "the exported level differs from ${LEVEL}")
endif()
file(GLOB_RECURSE stored RELATIVE "${DIR}" "${DIR}/*")
list(SORT stored)
set(expected "levelsEditorData/${NAME}.sav;levelsEditorImg/${NAME}.png")
if(NOT stored STREQUAL expected)
  message(FATAL_ERROR "the data folder holds ${stored}, expected ${expected}")
endif()
