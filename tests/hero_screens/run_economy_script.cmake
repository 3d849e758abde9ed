# Plays scripts/NAME.txt on the desktop host, headless, over a prepared player, as a player would;
# checks what it printed against NAME.expect (one regular expression a line) and the save it left
# against NAME.save. The prepared player is past the novice guide and every introduction, has won
# chapters 1 to 5 (the shop is open), holds 1000 diamonds, 100000 gold, a Footman of level 3 with
# the two cards its upgrade needs, and one chapter 3 chest. NAME.setup, when present, changes it.
#
# .setup and .save lines: "masked PATH VALUE" (a number the save holds masked), "plain PATH VALUE",
# "length PATH COUNT" (.save only); PATH is a key, or keys and indices joined by ".". NAME.config,
# when present, holds lines of the settings file ("game_config") that must be there after the play,
# as "datafile config" shows them; NAME.ads, lines of the kinds of .save over the rewarded-video
# counters ("data/ad_manager.db").
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
set(ENV{PEBBLEMARCH_DATA_DIR} ${WORK}/data/)
set(ENV{SDL_AUDIODRIVER} dummy)
include(${CMAKE_CURRENT_LIST_DIR}/../support/PlayScript.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../support/SaveEdits.cmake)

function(masked out value)
  math(EXPR word "${value} ^ ${MASK}")
  set(${out} ${word} PARENT_SCOPE)
endfunction()

# Splits a "KIND PATH VALUE" line into kind, path, keys (the path's list) and value.
macro(split_line line)
  string(REPLACE " " ";" parts "${line}")
  list(GET parts 0 kind)
  list(GET parts 1 path)
  list(GET parts 2 value)
  string(REPLACE "." ";" keys "${path}")
endmacro()

# Applies one "KIND PATH VALUE" line to the save text.
function(edit_line json_var line)
  split_line("${line}")
  if(kind STREQUAL "masked")
    masked(value ${value})
  endif()
  string(JSON json SET "${${json_var}}" ${keys} "${value}")
  set(${json_var} "${json}" PARENT_SCOPE)
endfunction()

play(new_player)
read_save(json)
past_the_guides(json)
masked(id 1)
masked(tier 1)
masked(zero 0)
masked(chapter 3)
string(JSON json SET "${json}" chest_info_array 0
  "{\"id\": ${id}, \"tier\": ${tier}, \"chest_type\": ${zero}, \"quality\": ${zero}, \"extra_int\": ${zero}, \"chapter_id\": ${chapter}}")
foreach(line "masked diamond 1000" "masked gold 100000" "masked hero_card_info_array.0.level 3"
             "masked hero_card_info_array.0.card_count 8")
  edit_line(json "${line}")
endforeach()
if(EXISTS ${SCRIPTS}/${NAME}.setup)
  file(STRINGS ${SCRIPTS}/${NAME}.setup lines)
  foreach(line IN LISTS lines)
    edit_line(json "${line}")
  endforeach()
endif()
write_save("${json}")

play(${NAME})

# Each "KIND PATH VALUE" line of the file `wanted` must hold in the JSON text.
function(check_lines json wanted what)
  file(STRINGS ${wanted} lines)
  foreach(line IN LISTS lines)
    split_line("${line}")
    if(kind STREQUAL "length")
      string(JSON found LENGTH "${json}" ${keys})
    else()
      string(JSON found GET "${json}" ${keys})
      # Masked 64-bit numbers are written as doubles ("1513920211.0").
      string(REGEX REPLACE "\\.0+$" "" found "${found}")
      if(kind STREQUAL "masked")
        math(EXPR found "${found} ^ ${MASK}")
      endif()
    endif()
    if(NOT found STREQUAL value)
      message(FATAL_ERROR "${NAME}: ${what} holds ${path} = ${found}, not ${value}")
    endif()
  endforeach()
endfunction()

read_save(json)
check_lines("${json}" ${SCRIPTS}/${NAME}.save "the save")
# NAME.ads: the same lines over the rewarded-video counters.
if(EXISTS ${SCRIPTS}/${NAME}.ads)
  execute_process(COMMAND ${DATAFILE} decipher ${WORK}/data/data/ad_manager.db ${WORK}/ads.json RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NAME}: the video counters cannot be read")
  endif()
  file(READ ${WORK}/ads.json ads)
  check_lines("${ads}" ${SCRIPTS}/${NAME}.ads "the video counters")
endif()

if(EXISTS ${SCRIPTS}/${NAME}.config)
  execute_process(COMMAND ${DATAFILE} config ${WORK}/data/game_config OUTPUT_VARIABLE settings RESULT_VARIABLE rc)
  file(STRINGS ${SCRIPTS}/${NAME}.config lines)
  foreach(line IN LISTS lines)
    string(FIND "${settings}" "${line}" at)
    if(NOT rc EQUAL 0 OR at EQUAL -1)
      message(FATAL_ERROR "${NAME}: the settings hold no line \"${line}\"\n${settings}")
    endif()
  endforeach()
endif()
