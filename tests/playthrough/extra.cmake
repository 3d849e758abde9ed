# Scripts played by the scripted desktop host on a fresh data directory (run_script.sh).
function(pebblemarch_add_script_test name script)
  add_test(NAME playthrough.${name}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_script.sh $<TARGET_FILE:pebblemarch_desktop> $<TARGET_FILE:datafile>
            ${CMAKE_BINARY_DIR}/playthrough_${name} ${CMAKE_CURRENT_LIST_DIR}/${script} ${ARGN})
  set_tests_properties(playthrough.${name} PROPERTIES TIMEOUT 300 LABELS playthrough)
endfunction()
pebblemarch_add_script_test(campaign campaign.script ${CMAKE_CURRENT_LIST_DIR}/campaign_save.json)
pebblemarch_add_script_test(first_hour first_hour.script)
