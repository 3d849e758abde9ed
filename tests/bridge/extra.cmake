# The JVM test: the game library loaded by a real JVM (-Xcheck:jni), driven through its natives.
add_library(bridge_probe SHARED ${CMAKE_CURRENT_LIST_DIR}/jvm/BridgeProbe.cpp)
target_link_libraries(bridge_probe PRIVATE pebblemarch)
target_include_directories(bridge_probe PRIVATE ${JNI_INCLUDE_DIRS})
set_target_properties(bridge_probe PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

add_jar(bridge_jvm_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/jvm/BridgeJvmTest.java
  INCLUDE_JARS pebblemarch_host
  OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR})
add_dependencies(bridge_jvm_test bridge_probe pebblemarch)
# Built with the tests, so that ctest finds everything in place.
add_dependencies(test_bridge bridge_jvm_test)

# A sanitizer build of the library needs the sanitizer runtime loaded first, and its leak checker
# off (it would report the JVM's own allocations at exit).
set(_jvm_env "")
if(PEBBLEMARCH_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE _libasan OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(_jvm_env "LD_PRELOAD=${_libasan}" "ASAN_OPTIONS=detect_leaks=0")
endif()
set(_jvm_data ${CMAKE_CURRENT_BINARY_DIR}/bridge_jvm_data)
add_test(NAME bridge.jvm
  COMMAND ${CMAKE_COMMAND} -E env ${_jvm_env}
    ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.awt.headless=true
    -Dpebblemarch.library=$<TARGET_FILE:pebblemarch>
    -Dpebblemarch.dataDir=${_jvm_data}
    -Dbridge.probe=$<TARGET_FILE:bridge_probe>
    -cp ${PEBBLEMARCH_BIN_DIR}/pebblemarch-host.jar:${CMAKE_CURRENT_BINARY_DIR}/bridge_jvm_test.jar
    BridgeJvmTest)
set_tests_properties(bridge.jvm PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED bridge_jvm_data)
add_test(NAME bridge.jvm.clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${_jvm_data})
set_tests_properties(bridge.jvm.clean PROPERTIES FIXTURES_SETUP bridge_jvm_data)
