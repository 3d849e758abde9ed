#pragma once
#include <jni.h>

#include <string>

// Java strings are UTF-16; the game speaks UTF-8. JNI's own "UTF" functions use a modified form
// (NUL as two bytes, characters beyond the BMP as two 3-byte surrogates) that JSON readers reject,
// and NewStringUTF must never see invalid bytes, so the bridge converts itself. Malformed input
// (a lone surrogate, a bad UTF-8 sequence) becomes U+FFFD instead of failing.
namespace javatext {

std::string utf16ToUtf8(const char16_t* text, size_t length);
std::u16string utf8ToUtf16(const char* text, size_t length);

// False, with out empty, for a null Java string.
bool toUtf8(JNIEnv* env, jstring text, std::string& out);
// A new local reference; null when text is null or the VM is out of memory.
jstring newJavaString(JNIEnv* env, const char* text);

}  // namespace javatext
