// The library's entry points for the Java side: the load hook, the renderer's natives and the
// activity's command entry point. Every one of them runs on the game thread.
#include <jni.h>

#include <memory>

#include "JvmTransport.h"
#include "Platform/JNIManager.h"
#include "engine/platform/JniSupport.h"

// The VM that loads the library answers the activity's methods from now on.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    eng::JniSupport::setJavaVM(vm);
    JNIManager::setTransport(std::make_unique<JvmTransport>());
    return JNI_VERSION_1_4;
}
