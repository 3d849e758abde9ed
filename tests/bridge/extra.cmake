# The JVM test: the game library loaded by a real JVM (-Xcheck:jni), driven through its natives.
pebblemarch_add_jvm_test(bridge ${CMAKE_CURRENT_LIST_DIR}/jvm/BridgeProbe.cpp BridgeJvmTest)
