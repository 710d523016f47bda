# Installs the build under a fresh prefix and starts the installed game from another folder,
# with nothing pointing it at the source tree: it must find its own data beside itself.
# BUILD is the build folder, WORK a scratch folder.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
set(elsewhere ${WORK}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${err}")
endif()
foreach(file bin/jellyslide share/jellyslide/lang/ENG.xml share/jellyslide/levels/demo.txt
    share/applications/jellyslide.desktop share/icons/hicolor/scalable/apps/jellyslide.svg
    share/icons/hicolor/48x48/apps/jellyslide.png share/icons/hicolor/256x256/apps/jellyslide.png)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${prefix}/share/applications/jellyslide.desktop desktop)
if(NOT desktop MATCHES "Exec=${prefix}/bin/jellyslide\n" OR
   NOT desktop MATCHES "Categories=Game;LogicGame;")
  message(FATAL_ERROR "the menu entry does not start the installed game:\n${desktop}")
endif()
# The shell's environment must not lead it back to the sources.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=JELLYSLIDE_RESOURCES
    --unset=JELLYSLIDE_DATA_DIR SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
    ${prefix}/bin/jellyslide --scene Menu --screenshot ${elsewhere}/menu.png
  WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err MATCHES "Game data ${prefix}/share/jellyslide" OR
   err MATCHES "Missing resource" OR NOT EXISTS ${elsewhere}/menu.png)
  message(FATAL_ERROR "the installed game did not start on its own data (exit ${rc}):\n${err}")
endif()
