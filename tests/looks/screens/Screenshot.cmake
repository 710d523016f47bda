# Renders LEVEL at YAW into SHOT with GAME, then checks it with CHECK for WORLD.
file(REMOVE ${SHOT})
execute_process(
  COMMAND ${GAME} --level-text ${LEVEL} --screenshot ${SHOT} --frames 3 --yaw ${YAW}
  RESULT_VARIABLE rendered)
if(NOT rendered EQUAL 0)
  message(FATAL_ERROR "the game could not render ${LEVEL} (exit ${rendered})")
endif()
execute_process(COMMAND ${CHECK} ${SHOT} ${WORLD} ${EXTRA} RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "${SHOT} does not look right")
endif()
