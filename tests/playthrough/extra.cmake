# Playthroughs: scripts of tests/playthrough/scripts played by the desktop host offscreen (their
# screenshots kept in the work folder) and the first hour's start again by the JVM host, with the
# shell's script runner. The desktop runs start on the first of January 2026 by a clock that moves
# with the frames alone, so their battles come out the same on every run.
# ARGN: the name of a script played after a restart, whose save must equal the one before it.
function(pebblemarch_add_playthrough name)
  set(_restart "")
  if(ARGN)
    set(_restart -DRESTART=${ARGN})
  endif()
  set(_save "")
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/scripts/${name}_save.json)
    set(_save -DSAVE=${CMAKE_CURRENT_LIST_DIR}/scripts/${name}_save.json)
  endif()
  add_test(NAME playthrough.${name}
    COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:pebblemarch_desktop> -DDATAFILE=$<TARGET_FILE:datafile>
      -DOFFSCREEN=1 -DCLOCK=1767225600000 ${_save} ${_restart} -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts -DNAME=${name}
      -DWORK=${CMAKE_BINARY_DIR}/playthrough_${name}
      -P ${PROJECT_SOURCE_DIR}/tests/shell/run_script.cmake)
  set_tests_properties(playthrough.${name} PROPERTIES TIMEOUT 300 LABELS playthrough)
endfunction()
pebblemarch_add_playthrough(campaign)
pebblemarch_add_playthrough(replay)
pebblemarch_add_playthrough(first_hour restart)

set(_preload "")
if(PEBBLEMARCH_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE _preload OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
add_test(NAME playthrough.jvm_first_hour
  COMMAND ${CMAKE_COMMAND} -DJAVA=${Java_JAVA_EXECUTABLE} -DLIBRARY=$<TARGET_FILE:pebblemarch>
    -DHOSTJAR=${PEBBLEMARCH_BIN_DIR}/pebblemarch-host.jar -DPRELOAD=${_preload}
    -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts -DNAME=first_hour
    -DWORK=${CMAKE_BINARY_DIR}/playthrough_jvm_first_hour
    -P ${PROJECT_SOURCE_DIR}/tests/shell/run_script.cmake)
set_tests_properties(playthrough.jvm_first_hour PROPERTIES TIMEOUT 300 LABELS playthrough)

add_test(NAME playthrough.clock_across_runs
  COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:pebblemarch_desktop> -DWORK=${CMAKE_BINARY_DIR}/playthrough_clock_across_runs
    -P ${CMAKE_CURRENT_LIST_DIR}/clock_across_runs.cmake)
set_tests_properties(playthrough.clock_across_runs PROPERTIES TIMEOUT 120 LABELS playthrough)
