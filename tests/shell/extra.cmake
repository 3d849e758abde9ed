# The script console lives with the entry points; the shell tests drive the menu with it.
target_include_directories(test_shell PRIVATE ${PROJECT_SOURCE_DIR}/proj.android/jni)

# The desktop host headless, played by scripts as a player would (tests/shell/scripts).
foreach(_script first_start menu_tour)
  add_test(NAME shell.script.${_script}
    COMMAND ${CMAKE_COMMAND}
      -DHOST=$<TARGET_FILE:pebblemarch_desktop>
      -DDATAFILE=$<TARGET_FILE:datafile>
      -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts
      -DNAME=${_script}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/script_${_script}
      -P ${CMAKE_CURRENT_LIST_DIR}/run_script.cmake)
endforeach()

# The same first start through the JVM host's standard input (the library in a real JVM).
add_test(NAME shell.script.jvm_first_start
  COMMAND ${CMAKE_COMMAND}
    -DJAVA=${Java_JAVA_EXECUTABLE}
    -DLIBRARY=$<TARGET_FILE:pebblemarch>
    -DHOSTJAR=${PEBBLEMARCH_BIN_DIR}/pebblemarch-host.jar
    -DPRELOAD=${PEBBLEMARCH_JVM_PRELOAD}
    -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts
    -DNAME=first_start
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/script_jvm_first_start
    -P ${CMAKE_CURRENT_LIST_DIR}/run_script.cmake)
set_tests_properties(shell.script.jvm_first_start PROPERTIES TIMEOUT 300)
