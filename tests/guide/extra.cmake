# The guide's tests play the scripted desktop host headless and make saves with datafile.
add_dependencies(test_guide pebblemarch_desktop datafile)
target_compile_definitions(test_guide PRIVATE DESKTOP_HOST_PATH="$<TARGET_FILE:pebblemarch_desktop>"
  DATAFILE_PATH="$<TARGET_FILE:datafile>")
target_link_libraries(test_guide PRIVATE tool_files)
