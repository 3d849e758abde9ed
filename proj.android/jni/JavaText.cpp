/*
 * Converts between Java's UTF-16 strings and standard UTF-8. It works on UTF-16 units because
 * JNI's own UTF functions use a modified form that encodes characters above U+FFFF differently.
 * Each direction decodes one code point at a time, puts U+FFFD in place of malformed input instead
 * of failing, and encodes the result in the other form. The two JNI functions at the end only copy
 * units in or out around these conversions.
 */
#include "JavaText.h"

#include <vector>

namespace javatext {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Expects a valid code point, since surrogates are replaced before the call. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // U+1F600 leaves 0xF600 here; its upper ten bits, 0x3D, give D83D and its lower ten,
        // 0x200, give DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}
}  // namespace

std::string utf16ToUtf8(const char16_t* text, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                // The reverse of appendUtf16(): D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
                // U+1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            } else {
                c = kReplacement;
            }
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::u16string utf8ToUtf16(const char* text, size_t length) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::u16string out;
    out.reserve(length);
    size_t i = 0;
    while (i < length) {
        unsigned char lead = bytes[i];
        int extra;
        char32_t c;
        // The smallest code point that needs a sequence of this length; a lower result is an
        // overlong form and is rejected.
        char32_t minimum;
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, c = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, c = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, c = lead & 0x07, minimum = 0x10000;
        } else {
            // Stray continuation bytes, C0, C1 and anything from F5 up cannot start a sequence, so
            // each is replaced on its own.
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        size_t j = 1;
        for (; j <= static_cast<size_t>(extra); ++j) {
            if (i + j >= length || (bytes[i + j] & 0xC0) != 0x80) break;
            c = (c << 6) | (bytes[i + j] & 0x3F);
        }
        // j counts the lead byte and the continuation bytes accepted. For E2 82 41 it stops at 2
        // instead of 3, so the first two bytes become one replacement and 41 is read next as "A".
        bool complete = j == static_cast<size_t>(extra) + 1;
        if (!complete || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // One replacement for the broken sequence; resume at the first byte that did not fit.
            out += static_cast<char16_t>(kReplacement);
            i += j;
            continue;
        }
        appendUtf16(out, c);
        i += j;
    }
    return out;
}

// Returns false only for a null string; an empty one returns true with out empty.
bool toUtf8(JNIEnv* env, jstring text, std::string& out) {
    out.clear();
    if (!text) return false;
    jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length));
    if (length > 0) env->GetStringRegion(text, 0, length, units.data());
    out = utf16ToUtf8(reinterpret_cast<const char16_t*>(units.data()), units.size());
    return true;
}

jstring newJavaString(JNIEnv* env, const char* text) {
    if (!text) return nullptr;
    // The text ends at its first zero byte, so a U+0000 inside it cannot reach Java.
    std::u16string units = utf8ToUtf16(text, std::char_traits<char>::length(text));
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

}  // namespace javatext
