# Plays tests/shell/scripts/NAME.txt on the desktop host, headless, in a fresh data directory, and
# checks what it printed against NAME.expect (one regular expression a line, each must match).
# With JAVA set, the JVM host plays it instead, reading the script on its standard input.
# menu_tour first makes a player whose novice guide is over and who has won chapters 1 to 5.
# With SAVE set, that JSON file is enciphered as the player's save before the start; with
# OFFSCREEN set, the desktop host draws offscreen and "screenshot" lines write into WORK (the JVM
# host draws nothing: it skips them). No text on screen may show as its key ("${...}"). With
# RESTART set, that script is played afterwards in a second process on the same data directory,
# and the save must come out of it as it went in. With CLOCK set, the desktop host's clock starts
# there and moves with the frames only, so the script's battles repeat exactly; the restart goes on
# from the last "clock: MS" the first script printed.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data/player)
set(ENV{PEBBLEMARCH_DATA_DIR} ${WORK}/data/)
set(ENV{SDL_AUDIODRIVER} dummy)
if(SAVE)
  execute_process(COMMAND ${DATAFILE} encipher ${SAVE} ${WORK}/data/player/player_info.db RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the save ${SAVE} was not written")
  endif()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../support/PlayScript.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../support/SaveEdits.cmake)

if(NAME STREQUAL "menu_tour")
  play(new_player)
  read_save(json)
  past_the_guides(json)
  write_save("${json}")
  play(menu_tour)
  play(settings_kept)
else()
  play(${NAME})
endif()

if(RESTART)
  execute_process(COMMAND ${DATAFILE} decipher ${save} ${WORK}/save_before.json RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NAME} left no save")
  endif()
  play(${RESTART})
  execute_process(COMMAND ${DATAFILE} decipher ${save} ${WORK}/save_after.json RESULT_VARIABLE rc)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/save_before.json ${WORK}/save_after.json
    RESULT_VARIABLE differ)
  if(NOT rc EQUAL 0 OR NOT differ EQUAL 0)
    message(FATAL_ERROR "the save after the restart differs from the save before (${WORK}/save_before.json, save_after.json)")
  endif()
endif()
