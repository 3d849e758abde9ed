// A test library for the JVM boot: reads what the game shows (through the script host's look-ups)
// so the Java test can touch it with the renderer's own natives.
#include <jni.h>

#include <sstream>
#include <string>

#include "ScriptConsole.h"
#include "engine/platform/GLView.h"
#include "engine/ui/Widget.h"

namespace {

std::string fromJava(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string value = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return value;
}

// Frames are run by the Java side (GameRenderer.nativeRender), never here.
ScriptConsole& console() {
    static ScriptConsole instance(ScriptConsole::Host{[](float) {}, nullptr});
    return instance;
}

}  // namespace

// One look-up line of the script host ("text PATH", "expect PATH", "dump"): its output, or the
// reason it failed after "error: ".
extern "C" JNIEXPORT jstring JNICALL Java_BootJvmTest_look(JNIEnv* env, jclass, jstring line) {
    std::ostringstream out;
    std::string error;
    const std::string answer = console().runLine(fromJava(env, line), out, error) ? out.str() : "error: " + error;
    return env->NewStringUTF(answer.c_str());
}

// The centre of the widget at the path in the frame's pixels (origin top left, as a finger
// touches), or null when it is not on screen.
extern "C" JNIEXPORT jfloatArray JNICALL Java_BootJvmTest_centreOf(JNIEnv* env, jclass, jstring path) {
    std::string error;
    eng::ui::Widget* widget = ScriptConsole::findWidget(fromJava(env, path), error);
    if (!widget) return nullptr;
    float x = 0, y = 0, width = 0, height = 0;
    ScriptConsole::worldRect(widget, x, y, width, height);
    eng::GLView* view = eng::GLView::getInstance();
    const float scale = view->getFrameSize().width / view->getVisibleSize().width;
    const float centre[] = {(x + width / 2) * scale, (view->getVisibleSize().height - (y + height / 2)) * scale};
    jfloatArray result = env->NewFloatArray(2);
    env->SetFloatArrayRegion(result, 0, 2, centre);
    return result;
}
