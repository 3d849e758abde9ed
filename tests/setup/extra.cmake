# What ./play.sh installs and builds: no package only the tests use, and a release tree that
# configures with GoogleTest and Google Benchmark out of reach.
add_test(NAME setup.play_packages
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DWORK=${CMAKE_BINARY_DIR}/setup_play_packages
    -DGENERATOR=${CMAKE_GENERATOR} -P ${CMAKE_CURRENT_LIST_DIR}/play_packages.cmake)
