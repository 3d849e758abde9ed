# The datafile tool's round trips run it as a program.
add_dependencies(test_foundation datafile)
