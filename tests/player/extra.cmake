# The store and the rewarded video end to end through a real JVM (-Xcheck:jni).
add_library(player_probe SHARED ${CMAKE_CURRENT_LIST_DIR}/jvm/PlayerProbe.cpp)
target_link_libraries(player_probe PRIVATE pebblemarch)
target_include_directories(player_probe PRIVATE ${JNI_INCLUDE_DIRS})
set_target_properties(player_probe PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

add_jar(player_jvm_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/jvm/PlayerJvmTest.java
  INCLUDE_JARS pebblemarch_host
  OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR})
add_dependencies(player_jvm_test player_probe pebblemarch)
add_dependencies(test_player player_jvm_test)

set(_player_jvm_env "")
if(PEBBLEMARCH_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE _player_libasan OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(_player_jvm_env "LD_PRELOAD=${_player_libasan}" "ASAN_OPTIONS=detect_leaks=0")
endif()
set(_player_jvm_data ${CMAKE_CURRENT_BINARY_DIR}/player_jvm_data)
add_test(NAME player.jvm
  COMMAND ${CMAKE_COMMAND} -E env ${_player_jvm_env}
    ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.awt.headless=true
    -Dpebblemarch.library=$<TARGET_FILE:pebblemarch>
    -Dpebblemarch.dataDir=${_player_jvm_data}
    -Dplayer.probe=$<TARGET_FILE:player_probe>
    -cp ${PEBBLEMARCH_BIN_DIR}/pebblemarch-host.jar:${CMAKE_CURRENT_BINARY_DIR}/player_jvm_test.jar
    PlayerJvmTest)
set_tests_properties(player.jvm PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED player_jvm_data)
add_test(NAME player.jvm.clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${_player_jvm_data})
set_tests_properties(player.jvm.clean PROPERTIES FIXTURES_SETUP player_jvm_data)
