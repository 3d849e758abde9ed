# battlesim as a program: the determinism suite (many battles, each recorded and replayed) and the
# tool's own checks. Both run the binary, so every run has fresh singletons and its own data
# directory. Labels: "determinism" (the suite, the slow part) and "battlesim".
set(_sim_dir ${CMAKE_CURRENT_LIST_DIR})
file(GLOB _sim_support CONFIGURE_DEPENDS ${_sim_dir}/sim/*.cpp)
add_library(battlesim_test_support STATIC ${_sim_support})
target_include_directories(battlesim_test_support PUBLIC ${_sim_dir})
target_link_libraries(battlesim_test_support PUBLIC test_support)
target_compile_definitions(battlesim_test_support PRIVATE BATTLESIM_PATH="$<TARGET_FILE:battlesim>")
foreach(_kind suite tool)
  file(GLOB _sources CONFIGURE_DEPENDS ${_sim_dir}/${_kind}/*.cpp)
  if(_kind STREQUAL "suite")
    set(_target test_determinism)
    set(_label determinism)
  else()
    set(_target test_battlesim)
    set(_label battlesim)
  endif()
  add_executable(${_target} ${_sources})
  target_link_libraries(${_target} PRIVATE battlesim_test_support GTest::gtest_main)
  add_dependencies(${_target} battlesim)
  gtest_discover_tests(${_target} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES LABELS ${_label} TIMEOUT 1200)
endforeach()
# A battle replayed with other tables needs the table compiler.
add_dependencies(test_battlesim tablec)
