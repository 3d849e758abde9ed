# The game in a real window under Xvfb (tests/window/real_window.sh).
add_test(NAME window.xvfb
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/real_window.sh $<TARGET_FILE:pebblemarch_desktop> $<TARGET_FILE:datafile>
          ${CMAKE_BINARY_DIR}/window_xvfb)
set_tests_properties(window.xvfb PROPERTIES TIMEOUT 120 LABELS window)
