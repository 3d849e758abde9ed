# The store and the rewarded video end to end through a real JVM (-Xcheck:jni).
pebblemarch_add_jvm_test(player ${CMAKE_CURRENT_LIST_DIR}/jvm/PlayerProbe.cpp PlayerJvmTest)
