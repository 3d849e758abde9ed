# The first start through a real JVM (-Xcheck:jni): menu, guide, campaign page.
pebblemarch_add_jvm_test(campaign ${CMAKE_CURRENT_LIST_DIR}/jvm/BootProbe.cpp BootJvmTest)
target_include_directories(campaign_probe PRIVATE ${PROJECT_SOURCE_DIR}/proj.android/jni)
