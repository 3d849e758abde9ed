# The balance report as battlesim writes it, and its page in a real browser (headless Chromium,
# Debian's "chromium"). Runs the battlesim program, so it needs the determinism folder's runner.
find_program(PEBBLEMARCH_CHROMIUM NAMES chromium chromium-browser)
target_link_libraries(test_balance PRIVATE battlesim_test_support)
add_dependencies(test_balance battlesim)
target_compile_definitions(test_balance PRIVATE CHROMIUM_PATH="${PEBBLEMARCH_CHROMIUM}")
# The report's measures are also checked in-process, on battles made up for the purpose.
target_link_libraries(test_balance PRIVATE battlesim_core)
