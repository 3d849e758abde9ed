# play(SCRIPT): plays SCRIPTS/SCRIPT.txt on the desktop host HOST, headless (offscreen with OFFSCREEN
# set, "screenshot" lines writing into WORK), or, with JAVA set, on the JVM host (LIBRARY, HOSTJAR,
# PRELOAD) reading the script on its standard input, which draws nothing and so skips the screenshots.
# WORK/data is the data directory. No text on screen may show as its key ("${...}"); what the host
# printed is checked against SCRIPTS/SCRIPT.expect when there is one (one regular expression a line,
# each must match; a line "= TEXT" must equal a whole printed line; a line "#jvm-stop" is no
# expectation). The JVM host's frames are not exact, so with
# JAVA set a script and its expectations stop at their "#jvm-stop" line: its run plays the start only.
# With CLOCK set (ms since 1970), the desktop host's clock starts there and moves with the frames only;
# the last "clock: MS" the script prints becomes CLOCK for the next play.
function(play script)
  if(JAVA)
    file(READ ${SCRIPTS}/${script}.txt lines)
    string(FIND "${lines}" "\n#jvm-stop" stop)
    if(NOT stop EQUAL -1)
      string(SUBSTRING "${lines}" 0 ${stop} lines)
      string(APPEND lines "\nquit\n")
    endif()
    string(REGEX REPLACE "(^|\n)screenshot [^\n]*" "\\1" lines "${lines}")
    file(WRITE ${WORK}/${script}.jvm.txt "${lines}")
    set(env "")
    if(PRELOAD)
      set(env LD_PRELOAD=${PRELOAD} ASAN_OPTIONS=detect_leaks=0)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${JAVA} -Xcheck:jni -Djava.awt.headless=true
        -Dpebblemarch.library=${LIBRARY} -Dpebblemarch.dataDir=${WORK}/data/
        -cp ${HOSTJAR} com.corvale.pebblemarch.PebblemarchMainActivity --unpaced
      INPUT_FILE ${WORK}/${script}.jvm.txt
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  else()
    set(mode --headless)
    if(OFFSCREEN)
      set(mode --offscreen)
    endif()
    set(clock "")
    if(CLOCK)
      set(clock --clock ${CLOCK})
    endif()
    execute_process(COMMAND ${HOST} ${mode} --script ${SCRIPTS}/${script}.txt ${clock} WORKING_DIRECTORY ${WORK}
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  string(REGEX MATCHALL "clock: [0-9]+" clocks "${out}")
  if(clocks)
    list(GET clocks -1 last)
    string(REGEX REPLACE "clock: " "" last "${last}")
    set(CLOCK ${last} PARENT_SCOPE)
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}: exit ${rc}\n${err}\n${out}")
  endif()
  string(FIND "${out}" "\${" key)
  if(NOT key EQUAL -1)
    message(FATAL_ERROR "${script}: a text shows as its key\n${out}")
  endif()
  if(EXISTS ${SCRIPTS}/${script}.expect)
    file(STRINGS ${SCRIPTS}/${script}.expect wanted)
    foreach(line IN LISTS wanted)
      if(line STREQUAL "#jvm-stop")
        if(JAVA)
          break()
        endif()
        continue()
      endif()
      if(line MATCHES "^= ")
        # The paths' ";" would split the list of lines.
        string(SUBSTRING "${line}" 2 -1 exact)
        string(REPLACE ";" "<semicolon>" exact "${exact}")
        string(REPLACE ";" "<semicolon>" printed "${out}")
        string(REPLACE "\n" ";" printed "${printed}")
        list(FIND printed "${exact}" at)
        if(at EQUAL -1)
          message(FATAL_ERROR "${script}: no printed line is \"${exact}\"\n${out}")
        endif()
      elseif(NOT out MATCHES "${line}")
        message(FATAL_ERROR "${script}: no output matches \"${line}\"\n${out}")
      endif()
    endforeach()
  endif()
endfunction()
