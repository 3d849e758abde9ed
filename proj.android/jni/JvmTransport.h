#pragma once
#include <jni.h>

#include "Platform/JNIManager.h"

// Calls reach real static Java methods through the VM that loaded the library (eng::JniSupport).
// Class and method are looked up again on every call; a missing VM, class or method, or an
// exception thrown by the Java side, is cleared and answered with the defaults.
class JvmTransport : public JNITransport {
public:
    bool callStaticMethod(const char* className, const char* methodName, const char* signature,
                          const char* argument, JavaAnswer& answer) override;

    // The calling thread's environment, attaching a native thread when needed; null without a VM.
    static JNIEnv* getEnv();
};
