/*
 * Carries a call from native code to a static Java method that takes one string or nothing, and
 * brings back a boolean, an int, a string or no value. callStaticMethod gets the thread's
 * environment from getEnv, opens a local frame, resolves class and method, converts the argument
 * and then picks the JNI call by the return type in the signature. A failure on the way clears the
 * pending exception and gives false; answer is written only after a call that threw nothing.
 */
#include "JvmTransport.h"

#include <cstring>

#include "JavaText.h"
#include "engine/platform/JniSupport.h"

namespace {

// Clears a pending exception; true when there was one.
bool clearException(JNIEnv* env) {
    // With an exception pending, few JNI functions may be called, so this runs right after each
    // step that can throw.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The result kind is the character after ')' in the signature.
char resultKind(const char* signature) {
    // "(Ljava/lang/String;)Z" gives 'Z'; a signature without ')' counts as void.
    const char* close = std::strchr(signature, ')');
    return close ? close[1] : 'V';
}
}  // namespace

JNIEnv* JvmTransport::getEnv() {
    JavaVM* vm = eng::JniSupport::getJavaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    // GetEnv reports a thread the VM does not know yet as detached, and attaching it fills env.
    if (state == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    } else if (state != JNI_OK) {
        return nullptr;
    }
    return env;
}

bool JvmTransport::callStaticMethod(const char* className, const char* methodName, const char* signature,
                                    const char* argument, JavaAnswer& answer) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    // Every local reference of the call dies with this frame, however many calls a frame makes.
    if (env->PushLocalFrame(4) != JNI_OK) {
        // A push that failed has made no frame, so unlike the exits below this one pops nothing.
        clearException(env);
        return false;
    }
    bool called = false;
    jclass cls = env->FindClass(className);
    if (clearException(env) || !cls) {
        env->PopLocalFrame(nullptr);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (clearException(env) || !method) {
        env->PopLocalFrame(nullptr);
        return false;
    }
    jstring javaArgument = argument ? javatext::newJavaString(env, argument) : nullptr;
    if (clearException(env) || (argument && !javaArgument)) {
        env->PopLocalFrame(nullptr);
        return false;
    }
    switch (resultKind(signature)) {
        case 'Z': {
            jboolean value = argument ? env->CallStaticBooleanMethod(cls, method, javaArgument)
                                      : env->CallStaticBooleanMethod(cls, method);
            // The comma keeps both assignments under the if.
            if (!clearException(env)) answer.boolValue = value == JNI_TRUE, called = true;
            break;
        }
        case 'I': {
            jint value = argument ? env->CallStaticIntMethod(cls, method, javaArgument)
                                  : env->CallStaticIntMethod(cls, method);
            if (!clearException(env)) answer.intValue = value, called = true;
            break;
        }
        case 'L': {
            jobject value = argument ? env->CallStaticObjectMethod(cls, method, javaArgument)
                                     : env->CallStaticObjectMethod(cls, method);
            if (!clearException(env)) {
                // A null string leaves stringValue empty, yet the call still counts as made.
                javatext::toUtf8(env, static_cast<jstring>(value), answer.stringValue);
                called = true;
            }
            break;
        }
        default:
            if (argument) env->CallStaticVoidMethod(cls, method, javaArgument);
            else env->CallStaticVoidMethod(cls, method);
            called = !clearException(env);
            break;
    }
    // Results are already copied into answer, so the references can go.
    env->PopLocalFrame(nullptr);
    return called;
}
