# The audit lives with the script console among the entry points.
target_include_directories(test_layout_audit PRIVATE ${PROJECT_SOURCE_DIR}/proj.android/jni)
