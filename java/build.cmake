# The JVM host as a jar in the bin folder, beside libpebblemarch.so:
#   java -Dpebblemarch.library=bin/libpebblemarch.so -cp bin/pebblemarch-host.jar com.corvale.pebblemarch.PebblemarchMainActivity
file(GLOB_RECURSE PEBBLEMARCH_JAVA_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/src/*.java)
set(CMAKE_JAVA_COMPILE_FLAGS -encoding UTF-8 -Xlint:all -Werror)
add_jar(pebblemarch_host
  SOURCES ${PEBBLEMARCH_JAVA_SOURCES}
  OUTPUT_NAME pebblemarch-host
  OUTPUT_DIR ${PEBBLEMARCH_BIN_DIR}
  ENTRY_POINT com.corvale.pebblemarch.PebblemarchMainActivity)
# The host is useless without the library it loads.
add_dependencies(pebblemarch_host pebblemarch)
