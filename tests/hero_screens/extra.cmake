# The desktop host headless over a prepared player, playing the hero, chest and shop screens by
# widget names (scripts/NAME.txt), then checking what the screens showed and what the save holds.
foreach(_script buy_keys open_chest card_upgrade card_double_touch skill_double_touch item_panel_price building_column settings_switch chest_arrives skill_upgrade buy_diamonds reward_video reward_video_limit battle_leave lack_of_diamonds
    chest_guide skill_guide shop_guide)
  add_test(NAME hero_screens.script.${_script}
    COMMAND ${CMAKE_COMMAND}
      -DHOST=$<TARGET_FILE:pebblemarch_desktop>
      -DDATAFILE=$<TARGET_FILE:datafile>
      -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts
      -DNAME=${_script}
      -DMASK=${PEBBLEMARCH_INT_MASK}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/economy_${_script}
      -P ${CMAKE_CURRENT_LIST_DIR}/run_economy_script.cmake)
endforeach()

# The diamond purchase again through the JVM host (the library in a real JVM, its store in Java).
add_test(NAME hero_screens.script.jvm_buy_diamonds
  COMMAND ${CMAKE_COMMAND}
    -DJAVA=${Java_JAVA_EXECUTABLE}
    -DLIBRARY=$<TARGET_FILE:pebblemarch>
    -DHOSTJAR=${PEBBLEMARCH_BIN_DIR}/pebblemarch-host.jar
    -DPRELOAD=${PEBBLEMARCH_JVM_PRELOAD}
    -DDATAFILE=$<TARGET_FILE:datafile>
    -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts
    -DNAME=buy_diamonds
    -DMASK=${PEBBLEMARCH_INT_MASK}
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/economy_jvm_buy_diamonds
    -P ${CMAKE_CURRENT_LIST_DIR}/run_economy_script.cmake)
set_tests_properties(hero_screens.script.jvm_buy_diamonds PROPERTIES TIMEOUT 300)
