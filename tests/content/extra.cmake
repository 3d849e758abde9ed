# The music is checked as the game hears it: decoded by mpg123, which SDL_mixer plays MP3 through.
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
target_link_libraries(test_content PRIVATE PkgConfig::MPG123)
