#include "Battle/DigestTrail.h"

#include <algorithm>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

bool DigestTrail::Entry::operator==(const Entry& other) const {
    return std::equal(words, words + kPartCount, other.words);
}

void DigestTrail::append(const Entry& entry) { _words.insert(_words.end(), entry.words, entry.words + kPartCount); }

DigestTrail::Entry DigestTrail::entry(int index) const {
    Entry result;
    if (index < 0 || index >= secondCount()) return result;
    std::copy_n(_words.begin() + static_cast<long>(index) * kPartCount, kPartCount, result.words);
    return result;
}

std::string DigestTrail::toBase64() const {
    std::vector<unsigned char> bytes;
    bytes.reserve(_words.size() * 4);
    for (uint32_t word : _words)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(word >> shift));
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
        if (left > 1) group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (left > 2) group |= bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

bool DigestTrail::initWithBase64(const std::string& text) {
    _words.clear();
    if (text.size() % 4 != 0) return false;
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            int value = valueOf(c);
            // Padding only closes the text, and only its last one or two characters.
            if (c == '=' && last && j >= 2 && (j == 3 || text[i + 3] == '=')) {
                value = 0;
                ++padding;
            }
            if (value < 0) return false;
            group = group << 6 | static_cast<uint32_t>(value);
        }
        for (int k = 0; k < 3 - padding; ++k) bytes.push_back(static_cast<unsigned char>(group >> (16 - 8 * k)));
    }
    if (bytes.size() % (4 * kPartCount) != 0) return false;
    _words.resize(bytes.size() / 4);
    for (size_t w = 0; w < _words.size(); ++w) {
        uint32_t word = 0;
        for (int k = 3; k >= 0; --k) word = word << 8 | bytes[w * 4 + static_cast<size_t>(k)];
        _words[w] = word;
    }
    return true;
}

int DigestTrail::firstDifference(const DigestTrail& a, const DigestTrail& b) {
    const int common = std::min(a.secondCount(), b.secondCount());
    for (int i = 0; i < common; ++i)
        if (a.entry(i) != b.entry(i)) return i;
    return -1;
}

std::string DigestTrail::differingParts(const Entry& a, const Entry& b) {
    static const char* const kNames[kPartCount] = {"units", "camps", "projectiles"};
    std::string parts;
    for (int part = 0; part < kPartCount; ++part) {
        if (a.words[part] == b.words[part]) continue;
        if (!parts.empty()) parts += ", ";
        parts += kNames[part];
    }
    return parts;
}
