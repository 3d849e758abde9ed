# The tools run as programs, over inputs a user may hand them by mistake.
add_dependencies(test_tools tablec layoutc datafile)
