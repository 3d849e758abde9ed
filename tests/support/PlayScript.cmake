# play(SCRIPT): plays SCRIPTS/SCRIPT.txt, headless, on the desktop host HOST or, with JAVA set, on the
# JVM host (LIBRARY, HOSTJAR, PRELOAD) reading the script on its standard input, and checks what it
# printed against SCRIPTS/SCRIPT.expect when there is one (one regular expression a line, each must
# match). WORK/data is the data directory. The hero, chest and shop scripts play with it; the menu's
# scripts keep their own runner (tests/shell/run_script.cmake), which does more around it.
function(play script)
  if(JAVA)
    set(env "")
    if(PRELOAD)
      set(env LD_PRELOAD=${PRELOAD} ASAN_OPTIONS=detect_leaks=0)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${JAVA} -Xcheck:jni -Djava.awt.headless=true
        -Dpebblemarch.library=${LIBRARY} -Dpebblemarch.dataDir=${WORK}/data/
        -cp ${HOSTJAR} com.corvale.pebblemarch.PebblemarchMainActivity --unpaced
      INPUT_FILE ${SCRIPTS}/${script}.txt
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  else()
    execute_process(COMMAND ${HOST} --headless --script ${SCRIPTS}/${script}.txt
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}: exit ${rc}\n${err}\n${out}")
  endif()
  if(EXISTS ${SCRIPTS}/${script}.expect)
    file(STRINGS ${SCRIPTS}/${script}.expect wanted)
    foreach(line IN LISTS wanted)
      if(NOT out MATCHES "${line}")
        message(FATAL_ERROR "${script}: no output matches \"${line}\"\n${out}")
      endif()
    endforeach()
  endif()
endfunction()
