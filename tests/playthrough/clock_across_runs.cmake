# The scripted host's clock over three runs of one data directory: "clock" prints the game's clock,
# a --clock before the directory's last time goes on from that time (with a warning) instead of
# turning the game's time back, and a --clock a day later does not move the game's clock a day on
# (it follows the device's elapsed time, as on a phone whose date was changed).
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
set(ENV{PEBBLEMARCH_DATA_DIR} ${WORK}/data/)
set(ENV{SDL_AUDIODRIVER} dummy)
set(start 1767225600000)

# run(SCRIPT_TEXT CLOCK_MS): the last "clock: MS" printed, in out_clock; standard error in out_err.
function(run text clock)
  file(WRITE ${WORK}/script.txt "${text}")
  execute_process(COMMAND ${HOST} --headless --script ${WORK}/script.txt --clock ${clock}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}\n${err}\n${out}")
  endif()
  string(REGEX MATCHALL "clock: [0-9]+" clocks "${out}")
  list(GET clocks -1 last)
  string(REPLACE "clock: " "" last "${last}")
  set(out_clock ${last} PARENT_SCOPE)
  set(out_err "${err}" PARENT_SCOPE)
endfunction()

# At least 10 s of play leave the directory's last time after the start.
run("frames 150\nwait 10000\nclock\nquit\n" ${start})
set(first ${out_clock})
math(EXPR least "${start} + 10000")
if(first LESS least)
  message(FATAL_ERROR "the first run's clock ${first} is not 10 s past its start ${start}")
endif()

run("frames 150\nclock\nquit\n" ${start})
if(out_clock LESS first)
  message(FATAL_ERROR "the second run turned the game's clock back from ${first} to ${out_clock}")
endif()
if(NOT out_err MATCHES "clock: ${start} is before the data directory's last time [0-9]+; going on from [0-9]+\n")
  message(FATAL_ERROR "no warning that the clock goes on from the data directory's time:\n${out_err}")
endif()
set(second ${out_clock})

math(EXPR day_later "${start} + 86400000")
run("frames 150\nclock\nquit\n" ${day_later})
math(EXPR most "${second} + 60000")
if(out_clock LESS second OR out_clock GREATER most)
  message(FATAL_ERROR "with the wall clock a day on, the game's clock read ${out_clock}, not a little past ${second}")
endif()
