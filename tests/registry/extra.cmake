# The table compiler is tested in-process, and its output read back through the game's readers.
target_link_libraries(test_registry PRIVATE tablec_core)
# The tool itself is run as a program too.
add_dependencies(test_registry tablec)
