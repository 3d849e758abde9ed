# The script console lives with the entry points; the shape tests touch the game with it.
target_include_directories(test_screen_shapes PRIVATE ${PROJECT_SOURCE_DIR}/proj.android/jni)
