#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "engine/render/MediaLog.h"

namespace eng {

namespace {

std::mutex& rasterLock() {
    static std::mutex lock;
    return lock;
}

// Open fonts by (path, pixel size); they stay open for the run, as labels come back to the same
// few sizes, and are closed at exit.
struct FontCache {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> reported;
    // Fonts are closed before TTF_Quit, since a font must not be closed once the library is shut
    // down.
    ~FontCache() {
        for (auto& entry : fonts) TTF_CloseFont(entry.second);
        if (TTF_WasInit()) TTF_Quit();
    }
};

TTF_Font* openFont(const std::string& path, int size) {
    static FontCache cache;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        mediaLog("text: cannot start the font renderer: %s", TTF_GetError());
        return nullptr;
    }
    auto key = std::make_pair(path, size);
    auto found = cache.fonts.find(key);
    if (found != cache.fonts.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        // insert reports true only for a path not seen before, so a bad font is logged once
        // whatever sizes are asked for, although opening it is tried again on each call.
        if (cache.reported.insert(path).second) {
            mediaLog("text: cannot open font %s: %s", path.c_str(), TTF_GetError());
        }
        return nullptr;
    }
    cache.fonts.emplace(key, font);
    return font;
}

// Gives 0 for empty text and also when measuring fails, so wrap treats such text as fitting.
int measure(TTF_Font* font, const std::string& text) {
    int width = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, nullptr) != 0) return 0;
    return width;
}

// Steps over one byte and then the continuation bytes (10xxxxxx) after it: from 0 in "é", which is
// two bytes, it returns 2. It moves on at least one byte even in malformed text, so the loop in
// wrap ends.
size_t utf8Next(const std::string& text, size_t at) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

// Breaks one paragraph at spaces so each piece fits the width; a word wider than the width is cut
// between characters.
void wrap(TTF_Font* font, const std::string& paragraph, int width, std::vector<std::string>& lines) {
    // An empty paragraph measures 0 and is kept as an empty line, which preserves blank rows.
    if (width <= 0 || measure(font, paragraph) <= width) {
        lines.push_back(paragraph);
        return;
    }
    std::string line;
    size_t at = 0;
    while (at < paragraph.size()) {
        size_t wordEnd = paragraph.find(' ', at);
        if (wordEnd == std::string::npos) wordEnd = paragraph.size();
        const std::string word = paragraph.substr(at, wordEnd - at);
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(font, candidate) <= width) {
            line = candidate;
        } else {
            if (!line.empty()) lines.push_back(line);
            line.clear();
            // The word starts a fresh line and grows by one character at a time. A piece is only
            // pushed when it is not empty, so a character wider than the width still gets a line
            // of its own.
            std::string piece;
            for (size_t c = 0; c < word.size();) {
                const size_t next = utf8Next(word, c);
                const std::string grown = piece + word.substr(c, next - c);
                if (!piece.empty() && measure(font, grown) > width) {
                    lines.push_back(piece);
                    piece = word.substr(c, next - c);
                } else {
                    piece = grown;
                }
                c = next;
            }
            // The tail of the word stays open, so the next word can join it on the same line.
            line = piece;
        }
        at = wordEnd + 1;
    }
    lines.push_back(line);
}

void blit(SDL_Surface* rendered, Image& out, int left, int top) {
    // RGBA32 fixes the byte order in memory, so byte 3 is alpha on any platform.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h && top + y < out.height; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w && left + x < out.width; ++x) {
            // left is negative when a centred or right-aligned line is wider than the picture; the
            // columns that stick out are skipped.
            if (left + x < 0) continue;
            uint8_t* target = out.pixel(left + x, top + y);
            // The glyph colour is white; only the coverage matters.
            target[3] = std::max(target[3], row[x * 4 + 3]);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

std::string defaultFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

bool rasterizeText(const std::string& utf8, const TextStyle& style, Image& out) {
    out = Image();
    if (utf8.empty()) return true;
    std::lock_guard<std::mutex> guard(rasterLock());
    // Beyond these a picture of text is no use on any screen, only a risk to memory (a side of
    // 8192 and an area of about 25 MB of pixels: a whole tablet screen of text at twice its density).
    constexpr int kMaxFontPixels = 1024, kMaxPicturePixels = 8192;
    constexpr long long kMaxPictureArea = 4096LL * 1536;
    const int size = std::clamp(static_cast<int>(std::lround(std::min(style.fontSize, 1e6f))), 1, kMaxFontPixels);
    const int lineWidth = std::clamp(style.lineWidth, 0, kMaxPicturePixels);
    TTF_Font* font = style.fontFile.empty() ? nullptr : openFont(style.fontFile, size);
    if (!font) font = openFont(defaultFontPath(), size);
    if (!font) return false;

    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = utf8.find('\n', start);
        wrap(font, utf8.substr(start, end == std::string::npos ? std::string::npos : end - start), lineWidth, lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const int skip = std::max(1, std::max(TTF_FontLineSkip(font), TTF_FontHeight(font)));
    lines.resize(std::min(lines.size(), static_cast<size_t>(kMaxPicturePixels / skip)));
    std::vector<int> widths;
    int widest = 0;
    for (const std::string& line : lines) {
        widths.push_back(measure(font, line));
        widest = std::max(widest, widths.back());
    }
    out.width = lineWidth > 0 ? lineWidth : std::clamp(widest, 1, kMaxPicturePixels);
    const size_t mostLines = static_cast<size_t>(std::max(1LL, kMaxPictureArea / (static_cast<long long>(out.width) * skip)));
    if (lines.size() > mostLines) {
        lines.resize(mostLines);
        widths.resize(mostLines);
    }
    out.height = skip * static_cast<int>(lines.size());
    // Transparent white around the glyphs, so a tint never darkens their edges.
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
    for (size_t p = 3; p < out.rgba.size(); p += 4) out.rgba[p] = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) continue;
        int left = 0;
        if (style.alignment == TextAlignment::Center) left = (out.width - widths[i]) / 2;
        if (style.alignment == TextAlignment::Right) left = out.width - widths[i];
        blit(rendered, out, left, skip * static_cast<int>(i));
        SDL_FreeSurface(rendered);
    }
    return true;
}

}  // namespace eng
