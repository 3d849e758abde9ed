#pragma once

// The same declaration as the JDK's jni.h, so the engine can hold the VM without depending on it.
struct JavaVM_;
typedef JavaVM_ JavaVM;

namespace eng {

// Holds the Java VM that loaded the game library, for whoever calls into Java later. Null in a
// process without a VM (the native desktop host, the tests).
class JniSupport {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
};

}  // namespace eng
