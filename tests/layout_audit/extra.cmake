# The audit lives with the script console among the entry points.
target_include_directories(test_layout_audit PRIVATE ${PROJECT_SOURCE_DIR}/proj.android/jni)
# The screen tour plays the menu through the script console, as the shell tests do.
target_sources(test_layout_audit PRIVATE ${PROJECT_SOURCE_DIR}/tests/shell/ShellFixture.cpp)
target_include_directories(test_layout_audit PRIVATE ${PROJECT_SOURCE_DIR}/tests/shell)
