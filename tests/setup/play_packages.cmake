# The play list holds no test-only package and the test list holds all of the play list; a release
# tree configures as ./play.sh makes it with GoogleTest and Google Benchmark hidden.
cmake_minimum_required(VERSION 3.22)
function(package_list which out)
  execute_process(COMMAND bash ${SOURCE}/scripts/install-deps.sh --list ${which}
    RESULT_VARIABLE rc OUTPUT_VARIABLE text)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install-deps.sh --list ${which}: exit ${rc}")
  endif()
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} ${text} PARENT_SCOPE)
endfunction()

package_list(play play)
package_list(test test)
foreach(p libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool imagemagick chromium clang)
  if(p IN_LIST play)
    message(FATAL_ERROR "./play.sh would install ${p}, which only the tests use")
  endif()
  if(NOT p IN_LIST test)
    message(FATAL_ERROR "./test.sh would not install ${p}")
  endif()
endforeach()
foreach(p IN LISTS play)
  if(NOT p IN_LIST test)
    message(FATAL_ERROR "./test.sh would not install ${p}, which building needs")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=Release -DPEBBLEMARCH_BUILD_TESTS=OFF
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a release tree does not configure without the test packages\n${err}")
endif()
