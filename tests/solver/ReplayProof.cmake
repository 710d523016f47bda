# The solution the solver prints, played by the game executable itself: the level must end with
# PlayerEnd called once. Run with -DSOLVER=... -DGAME=... -DLEVEL=... -DWORK=...
execute_process(COMMAND ${SOLVER} ${LEVEL} --json RESULT_VARIABLE code OUTPUT_VARIABLE result)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "solver exit ${code}: ${result}")
endif()
string(JSON script GET "${result}" script)
file(WRITE ${WORK}/solution.script "${script}")
execute_process(COMMAND ${GAME} --headless --level-text ${LEVEL} --input ${WORK}/solution.script
  --report RESULT_VARIABLE code OUTPUT_VARIABLE report)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "game exit ${code}: ${report}")
endif()
string(JSON calls GET "${report}" playerEndCalls)
string(JSON ended GET "${report}" ended)
if(NOT calls EQUAL 1 OR NOT ended)
  message(FATAL_ERROR "the replay did not win: ${report}")
endif()
