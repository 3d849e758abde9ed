#pragma once
#include <jni.h>

#include "Platform/JNIManager.h"

// Calls reach real static Java methods through the VM that loaded the library. Class and method
// are looked up again on every call; a missing class or method, or an exception thrown by the
// Java side, is cleared and answered with the defaults.
class JvmTransport : public JNITransport {
public:
    explicit JvmTransport(JavaVM* vm) : _vm(vm) {}

    bool callStaticMethod(const char* className, const char* methodName, const char* signature,
                          const char* argument, JavaAnswer& answer) override;

    // The VM stored when the library was loaded; null in a process without one.
    static JavaVM* getJavaVM();
    static void setJavaVM(JavaVM* vm);
    // The calling thread's environment, attaching a native thread when needed.
    static JNIEnv* getEnv();

private:
    JavaVM* _vm;
};
