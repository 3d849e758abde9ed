// The library's entry points for the Java side: the load hook, the renderer's natives and the
// activity's command entry point. The Java side calls every one of them on the game thread.
#include <jni.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "JavaText.h"
#include "JvmTransport.h"
#include "ScriptConsole.h"
#include "Manager/AppDelegate.h"
#include "Platform/JNIManager.h"
#include "Platform/PlatformCall.h"
#include "Utils/Utils.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/JniSupport.h"

namespace {

// The touches of one event, from the renderer's parallel arrays (cut to the shortest).
struct TouchArrays {
    // The three vectors have the same length, and one index describes one touch in all of them.
    std::vector<int> ids;
    std::vector<float> xs;
    std::vector<float> ys;

    TouchArrays(JNIEnv* env, jintArray idArray, jfloatArray xArray, jfloatArray yArray) {
        // A null array leaves the vectors empty, so the event carries no touches.
        if (!idArray || !xArray || !yArray) return;
        // Lengths of 3, 2 and 3 give a count of 2, so no region copy below reads past the end of a
        // Java array.
        const jsize count =
            std::min({env->GetArrayLength(idArray), env->GetArrayLength(xArray), env->GetArrayLength(yArray)});
        ids.resize(static_cast<size_t>(count));
        xs.resize(static_cast<size_t>(count));
        ys.resize(static_cast<size_t>(count));
        if (count == 0) return;
        // The region calls copy the elements into the vectors, so no array has to be released
        // afterwards.
        env->GetIntArrayRegion(idArray, 0, count, reinterpret_cast<jint*>(ids.data()));
        env->GetFloatArrayRegion(xArray, 0, count, xs.data());
        env->GetFloatArrayRegion(yArray, 0, count, ys.data());
    }
    int count() const { return static_cast<int>(ids.size()); }
};

}  // namespace

// The VM that loads the library answers the activity's methods from now on.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    // The VM is stored before the transport is constructed, so it is already known when the
    // activity's methods are first called through it.
    eng::JniSupport::setJavaVM(vm);
    JNIManager::setTransport(std::make_unique<JvmTransport>());
    // Tells the VM which JNI version the library needs; a version it does not support makes the
    // load fail.
    return JNI_VERSION_1_4;
}

// The VM finds this function by its exported name, which spells out the Java package, class and
// method, so a rename on either side has to be made on both. The same holds for the renderer's
// natives below.
extern "C" JNIEXPORT jint JNICALL Java_com_corvale_pebblemarch_PebblemarchMainActivity_SendCommand(JNIEnv* env,
                                                                                                 jclass,
                                                                                                 jint command,
                                                                                                 jstring text) {
    // Without a running scene the command is dropped with -1 before its text is even converted.
    if (!eng::Director::getInstance()->getRunningScene()) return -1;
    std::string utf8;
    const bool hasText = javatext::toUtf8(env, text, utf8);
    // A null Java string arrives as a null pointer and an empty one as "", so the two stay
    // distinguishable. The pointer refers to the local utf8 and is valid only during this call.
    return AppDelegate::sendCommand(command, hasText ? utf8.c_str() : nullptr);
}

// ---- the engine's renderer ----

extern "C" JNIEXPORT void JNICALL Java_com_corvale_pebblemarch_engine_GameRenderer_nativeInit(JNIEnv*, jclass,
                                                                                           jint width, jint height) {
    AppDelegate::onSurfaceCreated(width, height);
}

// One frame; false once the game has ended (the host then stops).
extern "C" JNIEXPORT jboolean JNICALL Java_com_corvale_pebblemarch_engine_GameRenderer_nativeRender(JNIEnv*, jclass,
                                                                                                 jfloat dt) {
    eng::Director* director = eng::Director::getInstance();
    // A director that is not animating skips the frame but still returns true below, so the host
    // keeps calling.
    if (!director->isEnded() && director->isAnimating()) director->mainLoop(dt);
    // Asked again after the frame, because the main loop may have ended the game in the meantime.
    return director->isEnded() ? JNI_FALSE : JNI_TRUE;
}

extern "C" JNIEXPORT void JNICALL Java_com_corvale_pebblemarch_engine_GameRenderer_nativeTouchesBegin(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    // A touch begins alone, so it is passed as arrays of one element: the id is copied into one,
    // and the addresses of x and y serve as the other two.
    const int ids[] = {id};
    eng::GLView::getInstance()->handleTouchesBegin(1, ids, &x, &y);
}

extern "C" JNIEXPORT void JNICALL Java_com_corvale_pebblemarch_engine_GameRenderer_nativeTouchesMove(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    // Moves come as a batch, and the whole batch goes to the view in one call. The vectors live
    // until that call returns.
    const TouchArrays touches(env, ids, xs, ys);
    eng::GLView::getInstance()->handleTouchesMove(touches.count(), touches.ids.data(), touches.xs.data(),
                                                  touches.ys.data());
}

extern "C" JNIEXPORT void JNICALL Java_com_corvale_pebblemarch_engine_GameRenderer_nativeTouchesEnd(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    // Like a beginning touch, an ending one is passed alone as arrays of one element.
    const int ids[] = {id};
    eng::GLView::getInstance()->handleTouchesEnd(1, ids, &x, &y);
}

extern "C" JNIEXPORT void JNICALL Java_com_corvale_pebblemarch_engine_GameRenderer_nativeTouchesCancel(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    // A cancel can cover several touches at once, so it takes the same path through TouchArrays as
    // a move.
    const TouchArrays touches(env, ids, xs, ys);
    eng::GLView::getInstance()->handleTouchesCancel(touches.count(), touches.ids.data(), touches.xs.data(),
                                                    touches.ys.data());
}

// The back key reaches the running scene as command 2.
extern "C" JNIEXPORT jint JNICALL Java_com_corvale_pebblemarch_engine_GameRenderer_nativeKeyBack(JNIEnv*, jclass) {
    return AppDelegate::sendCommand(kCommandBackKey, nullptr);
}

extern "C" JNIEXPORT void JNICALL Java_com_corvale_pebblemarch_engine_GameRenderer_nativeOnPause(JNIEnv*, jclass) {
    // A pause that arrives while there is no application object is ignored.
    if (AppDelegate* app = AppDelegate::getApplication()) app->enterBackground();
}

extern "C" JNIEXPORT void JNICALL Java_com_corvale_pebblemarch_engine_GameRenderer_nativeOnResume(JNIEnv*, jclass) {
    // The counterpart of the pause, likewise ignored while there is no application object.
    if (AppDelegate* app = AppDelegate::getApplication()) app->enterForeground();
}

extern "C" JNIEXPORT jstring JNICALL Java_com_corvale_pebblemarch_engine_GameRenderer_nativeStatus(JNIEnv* env,
                                                                                                jclass) {
    eng::Director* director = eng::Director::getInstance();
    // Gives a line such as "applications=1 scenes=2 running=1", where running is 1 or 0 and not a
    // count.
    const std::string status =
        Utils::formatString("applications=%d scenes=%d running=%d", AppDelegate::getCreatedCount(),
                            static_cast<int>(director->getSceneCount()), director->getRunningScene() ? 1 : 0);
    return javatext::newJavaString(env, status.c_str());
}

// One line of the script console, for the JVM host's standard input. Frames run here, on the game
// thread, back to back; the host draws no pixels and sizes no window, so "screenshot" and "size" fail.
extern "C" JNIEXPORT jstring JNICALL Java_com_corvale_pebblemarch_engine_GameRenderer_nativeConsoleLine(JNIEnv* env,
                                                                                                     jclass,
                                                                                                     jstring line) {
    static ScriptConsole console({[](float dt) {
                                      eng::Director* director = eng::Director::getInstance();
                                      if (!director->isEnded() && director->isAnimating()) director->mainLoop(dt);
                                  },
                                  nullptr, nullptr, nullptr, nullptr});
    std::string text;
    javatext::toUtf8(env, line, text);
    std::ostringstream out;
    std::string error;
    const std::string said = console.runLine(text, out, error) ? out.str() : "error: " + error;
    return javatext::newJavaString(env, said.c_str());
}
