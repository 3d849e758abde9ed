# A JVM test: the game library loaded by a real JVM (-Xcheck:jni), driven through the host jar, a
# small native probe and a Java test class, each in the area's jvm/ folder.
#   pebblemarch_add_jvm_test(AREA PROBE_SOURCE JAVA_CLASS)

# A sanitizer build of the library needs the sanitizer runtime loaded into the JVM first
# (PEBBLEMARCH_JVM_PRELOAD, empty otherwise), and its leak checker off (it would report the JVM's
# own allocations at exit).
set(PEBBLEMARCH_JVM_PRELOAD "")
if(PEBBLEMARCH_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE PEBBLEMARCH_JVM_PRELOAD OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
function(pebblemarch_add_jvm_test area probe_source java_class)
  set(_dir ${CMAKE_CURRENT_BINARY_DIR})
  add_library(${area}_probe SHARED ${probe_source})
  target_link_libraries(${area}_probe PRIVATE pebblemarch)
  target_include_directories(${area}_probe PRIVATE ${JNI_INCLUDE_DIRS})
  set_target_properties(${area}_probe PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${_dir})

  get_filename_component(_java_dir ${probe_source} DIRECTORY)
  add_jar(${area}_jvm_test
    SOURCES ${_java_dir}/${java_class}.java
    INCLUDE_JARS pebblemarch_host
    OUTPUT_DIR ${_dir})
  add_dependencies(${area}_jvm_test ${area}_probe pebblemarch)
  # Built with the tests, so that ctest finds everything in place.
  add_dependencies(test_${area} ${area}_jvm_test)

  set(_env "")
  if(PEBBLEMARCH_JVM_PRELOAD)
    set(_env "LD_PRELOAD=${PEBBLEMARCH_JVM_PRELOAD}" "ASAN_OPTIONS=detect_leaks=0")
  endif()
  set(_data ${_dir}/${area}_jvm_data)
  add_test(NAME ${area}.jvm
    COMMAND ${CMAKE_COMMAND} -E env ${_env}
      ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.awt.headless=true
      -Dpebblemarch.library=$<TARGET_FILE:pebblemarch>
      -Dpebblemarch.dataDir=${_data}
      -D${area}.probe=$<TARGET_FILE:${area}_probe>
      -cp ${PEBBLEMARCH_BIN_DIR}/pebblemarch-host.jar:${_dir}/${area}_jvm_test.jar
      ${java_class})
  set_tests_properties(${area}.jvm PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED ${area}_jvm_data)
  add_test(NAME ${area}.jvm.clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${_data})
  set_tests_properties(${area}.jvm.clean PROPERTIES FIXTURES_SETUP ${area}_jvm_data)
endfunction()
