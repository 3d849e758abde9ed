/*
 * Turns a label's text into quads for the painter in one of two ways: a TrueType text becomes one
 * rasterised picture, a bitmap font text becomes one glyph rectangle per visible character on the
 * font's pages. The setters that affect layout end in relayout(), which drops the old result,
 * builds the new one and sets the content size; draw() then tints, offsets and submits what was
 * built. draw() may itself lay out again when the window density has moved. Fonts and recent text
 * pictures sit in process-wide caches, while each label holds its own reference to what it shows.
 */
#include "engine/core/Label.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/core/ShaderProgram.h"
#include "engine/platform/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/MediaLog.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture2D.h"

namespace eng {

// One .fnt file with its pages, shared by every label that uses it. Its numbers are in points:
// a font drawn at several pixels to the point ("@2x") is read with them divided.
struct BitmapFont {
    // A character's box on its page with y measured downwards from the page top, the offsets from
    // pen and line top to that box, and the pen step to the next character.
    struct Char {
        float x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
        int page = 0;
    };
    float density = 1.0f;  // page pixels per point
    float lineHeight = 0.0f;
    std::unordered_map<uint32_t, Char> chars;
    // Keyed by (first, second) in reading order, so a pair and its reverse are separate entries.
    std::map<std::pair<uint32_t, uint32_t>, float> kerning;
    std::vector<Texture2D*> pages;  // retained

    // Page ids in the file may leave gaps, and those slots hold null.
    ~BitmapFont() {
        for (Texture2D* page : pages) {
            if (page) page->release();
        }
    }
    // A pair the file does not list needs no correction and gives 0.
    float kern(uint32_t first, uint32_t second) const {
        auto found = kerning.find({first, second});
        return found == kerning.end() ? 0.0f : found->second;
    }
};

namespace {

// By file and the density it was read at: a twin named as a font of its own reads unscaled.
std::map<std::pair<std::string, float>, std::shared_ptr<BitmapFont>>& fontCache() {
    // The cache shares ownership with the labels, so emptying it does not take a font away from a
    // label still using it.
    static std::map<std::pair<std::string, float>, std::shared_ptr<BitmapFont>> cache;
    return cache;
}

// Screens made from one layout show the same short texts ("7", "OK") in the same style again and
// again, so the last pictures drawn are kept and shared: textures are never changed once made.
struct TextPicture {
    std::string text;
    TextStyle style;
    Texture2D* texture;  // retained by the cache
};
// Counts pictures; the byte limit below applies as well, and whichever is reached first causes
// eviction.
constexpr size_t kTextPictureCacheSize = 64;
// A few screens of long texts fit; a layout of many huge titles must not hold gigabytes.
constexpr size_t kTextPictureCacheBytes = 32u << 20;

size_t pictureBytes(const Texture2D* texture) {
    // Counts four bytes for each pixel; widening to size_t before multiplying keeps a large
    // picture from overflowing an int.
    return static_cast<size_t>(texture->getPixelsWide()) * static_cast<size_t>(texture->getPixelsHigh()) * 4;
}

// Never destroyed, so textures still held at exit are not released after the engine is gone.
std::vector<TextPicture>& textPictures() {
    static auto* pictures = new std::vector<TextPicture>();
    return *pictures;
}

// The font size is compared exactly and is already in pixels, so the same text at another window
// density is normally a different picture.
bool sameStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.lineWidth == b.lineWidth && a.alignment == b.alignment &&
           a.fontFile == b.fontFile;
}

// The texture of this text in this style (not retained for the caller), or null when the text
// draws nothing or cannot be drawn.
Texture2D* textPicture(const std::string& text, const TextStyle& style) {
    std::vector<TextPicture>& pictures = textPictures();
    for (const TextPicture& p : pictures) {
        // A hit does not move the entry, so eviction goes by age of insertion and not by last use.
        if (p.text == text && sameStyle(p.style, style)) return p.texture;
    }
    Image image;
    if (!rasterizeText(text, style, image) || image.empty()) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(std::move(image));
    if (!texture) return nullptr;
    const size_t bytes = pictureBytes(texture);
    // Nothing here holds this texture, so the caller must retain it to keep it past the current
    // use. Caching it would empty the whole cache and still break the limit.
    if (bytes > kTextPictureCacheBytes) return texture;  // drawn once, never kept
    size_t held = bytes + Label::getTextPictureCacheBytes();
    // Room is made before the new picture goes in, and held already counts it. With 30 MB cached
    // and a 5 MB newcomer, the oldest go until the sum is at most 32 MB. The loop can always
    // finish, because the newcomer alone fits.
    while (!pictures.empty() && (pictures.size() == kTextPictureCacheSize || held > kTextPictureCacheBytes)) {
        // The size has to be read before the release, which may destroy the texture.
        held -= pictureBytes(pictures.front().texture);
        pictures.front().texture->release();
        pictures.erase(pictures.begin());
    }
    texture->retain();
    pictures.push_back({text, style, texture});
    return texture;
}

// Frame pixels per design point, in eighths so a window dragged to a new size does not draw every
// text again at every step: text is rasterised at the size it takes on screen and stays sharp.
float windowPixelDensity() {
    GLView* view = Director::getInstance()->getOpenGLView();
    const float scale = view ? view->getScaleX() : 1.0f;
    // Written as a negated comparison so that a NaN scale also falls back to 1.
    if (!(scale > 0.0f)) return 1.0f;
    // A scale of 1.3 gives 10.4 eighths, rounds to 10 and yields 1.25. The clamp bounds the raster
    // size at both ends: 0.25 for tiny windows, 4 for huge ones.
    return std::min(4.0f, std::max(0.25f, std::round(scale * 8.0f) / 8.0f));
}

void forgetTextPictures() {
    // Releases the cache's references; a label showing one of these pictures has retained it and
    // keeps drawing it.
    for (TextPicture& p : textPictures()) p.texture->release();
    textPictures().clear();
}

// "key=value key2="quoted value"" after the line's tag.
std::map<std::string, std::string> fields(const std::string& line, std::string& tag) {
    std::map<std::string, std::string> out;
    size_t at = line.find_first_not_of(" \t");
    size_t end = line.find_first_of(" \t", at);
    tag = at == std::string::npos ? "" : line.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end;
    while (at != std::string::npos && at < line.size()) {
        // The carriage return counts as blank because getline() cuts at the newline and leaves it
        // on files with Windows line ends.
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string::npos) break;
        const size_t equals = line.find('=', at);
        // Trailing words without an equals sign end the line; the pairs read so far are kept.
        if (equals == std::string::npos) break;
        const std::string key = line.substr(at, equals - at);
        std::string value;
        size_t next = equals + 1;
        if (next < line.size() && line[next] == '"') {
            // Quoted values may contain spaces, as file names do. Without a closing quote the
            // value runs to the end of the line.
            const size_t close = line.find('"', next + 1);
            value = line.substr(next + 1, close == std::string::npos ? std::string::npos : close - next - 1);
            next = close == std::string::npos ? line.size() : close + 1;
        } else {
            const size_t space = line.find_first_of(" \t\r", next);
            value = line.substr(next, space == std::string::npos ? std::string::npos : space - next);
            next = space;
        }
        // When a key is repeated, the last value wins.
        out[key] = value;
        at = next;
    }
    return out;
}

// A .fnt file is outside input: a field that is no finite number reads as 0.
float number(const std::map<std::string, std::string>& values, const char* key) {
    auto found = values.find(key);
    const float value = found == values.end() ? 0.0f : std::strtof(found->second.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0f;
}

// Ids and page numbers, within an int (beyond it they stand for no page or character).
int whole(const std::map<std::string, std::string>& values, const char* key) {
    auto found = values.find(key);
    // strtoll saturates on overflow, so the clamp sees a value in range whatever the number of
    // digits.
    const long long value = found == values.end() ? 0 : std::strtoll(found->second.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Reads and checks a font, or returns the cached one for the same full path and density. A failure
// returns null and is not cached, so a later call tries the file again.
std::shared_ptr<BitmapFont> readFont(const std::string& fntFile, float density) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(fntFile);
    auto cached = fontCache().find({full, density});
    if (!full.empty() && cached != fontCache().end()) return cached->second;
    const std::string text = full.empty() ? std::string() : files->getStringFromFile(full);
    if (text.empty()) {
        mediaLog("label: no bitmap font \"%s\"", fntFile.c_str());
        return nullptr;
    }
    auto font = std::make_shared<BitmapFont>();
    font->density = density;
    // Metrics are divided by the density as they are read: x=64 in a file read at density 2 is
    // stored as 32 points. From here on, layout can ignore which twin was loaded.
    auto points = [&](const std::map<std::string, std::string>& values, const char* key) {
        return number(values, key) / density;
    };
    // Page names are relative to the .fnt file. Without a slash, rfind gives npos, adding 1 wraps
    // it to 0 and the folder is empty.
    const std::string folder = full.substr(0, full.rfind('/') + 1);
    std::istringstream lines(text);
    std::string line, tag;
    while (std::getline(lines, line)) {
        const auto values = fields(line, tag);
        if (tag == "common") {
            font->lineHeight = points(values, "lineHeight");
        } else if (tag == "page") {
            const int id = whole(values, "id");
            auto file = values.find("file");
            Image image;
            std::string why;
            const std::string pagePath = folder + (file == values.end() ? "" : file->second);
            // The id becomes a vector index, so it is bounded before use; otherwise one line could
            // make the vector huge. The image is loaded last, once id and name are known to be
            // usable.
            if (id < 0 || id > 255 || file == values.end() || !loadImageFile(pagePath, image, &why)) {
                mediaLog("label: bitmap font %s: page %d unreadable (%s)", full.c_str(), id, why.c_str());
                // Dropping the half-built font releases the pages loaded so far through its
                // destructor.
                return nullptr;
            }
            // Pages may come in any order: id 2 arriving first makes three slots, with 0 and 1
            // null until their lines are read.
            if (font->pages.size() <= static_cast<size_t>(id)) font->pages.resize(static_cast<size_t>(id) + 1, nullptr);
            Texture2D* page = Texture2D::createWithImage(std::move(image), pagePath);
            page->retain();
            // A repeated page id replaces the earlier page, whose reference has to be given back.
            if (font->pages[static_cast<size_t>(id)]) font->pages[static_cast<size_t>(id)]->release();
            font->pages[static_cast<size_t>(id)] = page;
        } else if (tag == "char") {
            BitmapFont::Char c;
            c.x = points(values, "x");
            c.y = points(values, "y");
            c.width = points(values, "width");
            c.height = points(values, "height");
            c.xoffset = points(values, "xoffset");
            c.yoffset = points(values, "yoffset");
            c.xadvance = points(values, "xadvance");
            c.page = whole(values, "page");
            font->chars[static_cast<uint32_t>(whole(values, "id"))] = c;
        } else if (tag == "kerning") {
            font->kerning[{static_cast<uint32_t>(whole(values, "first")), static_cast<uint32_t>(whole(values, "second"))}] =
                points(values, "amount");
        }
    }
    // Checked after the whole file is read, since a character line may precede its page line.
    // layoutBitmap() and drawText() index the pages by this number without testing it, so one bad
    // character rejects the font.
    bool pagesComplete = !font->pages.empty();
    for (const auto& entry : font->chars) {
        const int page = entry.second.page;
        if (page < 0 || static_cast<size_t>(page) >= font->pages.size() || !font->pages[static_cast<size_t>(page)]) {
            pagesComplete = false;
        }
    }
    if (font->lineHeight <= 0.0f || !pagesComplete) {
        mediaLog("label: bitmap font %s has no line height or a character on a missing page", full.c_str());
        return nullptr;
    }
    // Stored once it has passed every check, so a cache hit needs no further validation.
    fontCache()[{full, density}] = font;
    return font;
}

// Page pixels per point for a window of this density: the "@2x" pages from 1.5 on, where the 1x
// ones would be stretched to blur.
int pageDensityFor(float windowDensity) { return windowDensity >= 1.5f ? 2 : 1; }

// The font's "@2x" twin ("name@2x.fnt" beside "name.fnt") when the density asks for it and the
// twin is there and reads; the font itself otherwise.
std::shared_ptr<BitmapFont> readFontAt(const std::string& fntFile, int pageDensity) {
    const size_t dot = fntFile.rfind(".fnt");
    // The extension must close the name, so ".fnt" in the middle of a path does not count.
    if (pageDensity == 2 && dot != std::string::npos && dot + 4 == fntFile.size()) {
        const std::string twin = fntFile.substr(0, dot) + "@2x.fnt";
        if (FileUtils::getInstance()->isFileExist(twin)) {
            // A twin that exists but cannot be read falls through to the plain font below.
            if (auto font = readFont(twin, 2.0f)) return font;
        }
    }
    return readFont(fntFile, 1.0f);
}

// Gives one code point per character. The bytes C3 A9 have a two-byte lead: C3 & 1F is 3, shifted
// by six and joined with 29 (hex) it makes E9, "é".
std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the text is skipped byte by byte; its remaining
        // continuation bytes are no valid leads and get dropped too.
        const bool truncated = extra > 0 && i + static_cast<size_t>(extra) >= text.size();
        if (extra < 0 || truncated) {
            ++i;  // a stray byte shows nothing
            continue;
        }
        // The mask strips the length bits from the lead: 1F, 0F and 07 for one, two and three
        // bytes to follow.
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

bool endsWith(const std::string& text, const std::string& tail) {
    // The length test comes first, because the subtraction would wrap around on a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A font file when the name is one, else the default family, bold when the name says so.
std::string trueTypeFileFor(const std::string& fontName) {
    std::string lower = fontName;
    // The lambda takes an unsigned char because tolower() is undefined for negative values, which
    // bytes above 7F become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (endsWith(lower, ".ttf") || endsWith(lower, ".otf")) {
        const std::string full = FileUtils::getInstance()->fullPathForFilename(fontName);
        if (!full.empty()) return full;
        // Remembers the names already logged, so many labels with the same missing font give one
        // message.
        static std::set<std::string> reported;
        if (reported.insert(fontName).second) mediaLog("label: no font file \"%s\", using the default", fontName.c_str());
    }
    std::string path = defaultFontPath();
    // Also reached by a missing font file, so an absent "Title-Bold.ttf" still gets the bold
    // default. The default path must contain ".ttf", since replace() throws when rfind finds
    // nothing.
    if (lower.find("bold") != std::string::npos) path.replace(path.rfind(".ttf"), 4, "-Bold.ttf");
    return path;
}

// With 200 available and a text 120 wide, centred starts at 40 and right-aligned at 80. A text
// wider than the space gets a negative start when centred or right-aligned and sticks out.
float alignedLeft(TextAlignment alignment, float available, float width) {
    if (alignment == TextAlignment::Center) return (available - width) / 2.0f;
    if (alignment == TextAlignment::Right) return available - width;
    return 0.0f;
}

// Measured upwards from the bottom edge, so the top case is the one that leaves all the spare
// height below the text.
float alignedBottom(VerticalTextAlignment alignment, float available, float height) {
    if (alignment == VerticalTextAlignment::Center) return (available - height) / 2.0f;
    if (alignment == VerticalTextAlignment::Bottom) return 0.0f;
    return available - height;
}

}  // namespace

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextAlignment alignment, VerticalTextAlignment vertical) {
    Label* label = create();
    if (!label) return nullptr;
    // The fields are set directly and laid out once at the end; going through the setters would
    // rasterise the text after each change.
    label->_fontName = fontName;
    label->_fontFile = trueTypeFileFor(fontName);
    label->_fontSize = fontSize;
    label->_dimensions = dimensions;
    label->_alignment = alignment;
    label->_vertical = vertical;
    label->_text = text;
    label->relayout();
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextAlignment alignment, VerticalTextAlignment vertical) {
    return createWithSystemFont(text, fontFile, fontSize, dimensions, alignment, vertical);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextAlignment alignment,
                               float maxLineWidth) {
    Label* label = create();
    if (!label) return nullptr;
    label->_alignment = alignment;
    label->_maxLineWidth = maxLineWidth;
    // Text and alignment must be in place before the font is set, because that call does the
    // layout. A font that cannot be read still gives a label, one that draws nothing.
    label->_text = text;
    label->setBMFontFilePath(fntFile);
    return label;
}

bool Label::init() {
    if (!Node::init()) return false;
    // Resolves the initial font name, so a label made without a factory has a usable file at its
    // first layout.
    _fontFile = trueTypeFileFor(_fontName);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// The bitmap font needs no step here, since its shared pointer lets go by itself.
Label::~Label() { releaseAndNull(_texture); }

size_t Label::getTextPictureCacheBytes() {
    // Summed afresh at each call, so there is no running total to keep in step with eviction and
    // purging; the list is at most 64 long.
    size_t held = 0;
    for (const TextPicture& p : textPictures()) held += pictureBytes(p.texture);
    return held;
}

void Label::purgeFontCache() {
    // Existing labels keep their look; fonts and pictures are read or drawn anew at the next
    // layout that asks for them.
    fontCache().clear();
    forgetTextPictures();
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::setSystemFontName(const std::string& fontName) {
    // The same name still matters while a bitmap font is in use, because the call then switches
    // the label back to TrueType.
    if (fontName == _fontName && !isBitmapFont()) return;
    _fontName = fontName;
    _fontFile = trueTypeFileFor(fontName);
    _fntFile.clear();
    _bitmapFont.reset();
    relayout();
}

void Label::setTTFFontFile(const std::string& fontFile) { setSystemFontName(fontFile); }

void Label::setSystemFontSize(float size) {
    if (size == _fontSize) return;
    _fontSize = size;
    relayout();
}

bool Label::setBMFontFilePath(const std::string& fntFile) {
    // The path is kept even when reading fails, and draw() uses it again to fetch the other twin
    // when the window density crosses the threshold.
    _fntFile = fntFile;
    // Recorded so that draw() can tell when the pages no longer suit the window.
    _pageDensity = pageDensityFor(windowPixelDensity());
    _bitmapFont = readFontAt(fntFile, _pageDensity);
    relayout();
    return _bitmapFont != nullptr;
}

void Label::setAlignment(TextAlignment alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    relayout();
}

void Label::setVerticalAlignment(VerticalTextAlignment alignment) {
    if (alignment == _vertical) return;
    _vertical = alignment;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    // Clamped before comparing, so setting -5 on a label whose width is 0 changes nothing and
    // costs no layout.
    if (std::max(0.0f, width) == _maxLineWidth) return;
    _maxLineWidth = std::max(0.0f, width);
    relayout();
}

void Label::setDimensions(float width, float height) {
    const Size dimensions(std::max(0.0f, width), std::max(0.0f, height));
    if (dimensions == _dimensions) return;
    _dimensions = dimensions;
    relayout();
}

// Outline and shadow are extra passes over the same quads in draw(), so changing them needs no
// layout and leaves the content size alone.
void Label::enableOutline(const Color4B& color, int width) {
    _outlineColor = color;
    _outlineWidth = std::max(0, width);
}

void Label::enableShadow(const Color4B& color, const Size& offset) {
    _shadow = true;
    _shadowColor = color;
    _shadowOffset = Vec2(offset.width, offset.height);
}

void Label::disableOutline() { _outlineWidth = 0; }

void Label::disableShadow() { _shadow = false; }

void Label::disableEffect() {
    disableOutline();
    disableShadow();
}

// Both kinds of result are cleared first, so after a font switch drawText() cannot find a picture
// and glyphs together. Glyphs also hold page numbers of the font they were laid out with, so they
// must not outlive a change of font.
void Label::relayout() {
    _glyphs.clear();
    releaseAndNull(_texture);
    _textRect = Rect();
    if (isBitmapFont()) {
        layoutBitmap();
    } else {
        layoutTrueType();
    }
}

// Rasterises in pixels and lays out in points. At density 1.5 a font size of 20 is drawn at 30
// pixels, and a picture 90 pixels wide takes up 60 points.
void Label::layoutTrueType() {
    _density = windowPixelDensity();
    TextStyle style;
    style.fontFile = _fontFile;
    style.fontSize = _fontSize * _density;
    // A fixed box width takes precedence over the maximum line width.
    const float wrapWidth = _dimensions.width > 0.0f ? _dimensions.width : _maxLineWidth;
    style.lineWidth = static_cast<int>(wrapWidth * _density);
    style.alignment = _alignment;
    Texture2D* texture = textPicture(_text, style);
    if (!texture) {
        // Empty or undrawable text leaves no picture, but the label keeps the box it was given.
        setContentSize(_dimensions);
        return;
    }
    // In points: the picture has _density pixels to the point.
    const Size textSize(static_cast<float>(texture->getPixelsWide()) / _density,
                        static_cast<float>(texture->getPixelsHigh()) / _density);
    // Each side is decided separately: a box with width 200 and height 0 is 200 wide and as high
    // as the text.
    const Size content(_dimensions.width > 0.0f ? _dimensions.width : textSize.width,
                       _dimensions.height > 0.0f ? _dimensions.height : textSize.height);
    _texture = texture;
    // The label's own reference keeps the picture alive when the cache evicts it.
    _texture->retain();
    _textRect = Rect(alignedLeft(_alignment, content.width, textSize.width),
                     alignedBottom(_vertical, content.height, textSize.height), textSize.width, textSize.height);
    setContentSize(content);
}

// Breaks the text into lines, then walks each line with a pen to place the glyphs, all in points
// with y upwards. Without a font the label keeps its given box and has no glyphs.
void Label::layoutBitmap() {
    const BitmapFont* font = _bitmapFont.get();
    if (!font) {
        setContentSize(_dimensions);
        return;
    }
    // A previous code of 0 marks the start of a line, where no kerning applies. Characters the
    // font lacks add no advance of their own.
    auto advance = [font](uint32_t previous, uint32_t code) {
        auto found = font->chars.find(code);
        return (found == font->chars.end() ? 0.0f : found->second.xadvance) + (previous ? font->kern(previous, code) : 0.0f);
    };
    auto width = [&](const std::vector<uint32_t>& line) {
        float pen = 0.0f;
        for (size_t i = 0; i < line.size(); ++i) pen += advance(i ? line[i - 1] : 0, line[i]);
        return pen;
    };
    // Paragraphs, wrapped at spaces when a width is set.
    const float wrapWidth = _dimensions.width > 0.0f ? _dimensions.width : _maxLineWidth;
    // Starts with one line, so even an empty text is one line high.
    std::vector<std::vector<uint32_t>> lines(1);
    for (uint32_t code : decodeUtf8(_text)) {
        if (code == '\n') {
            lines.emplace_back();
            continue;
        }
        lines.back().push_back(code);
        // Measured after each character, so a line breaks as soon as it grows too wide. Spaces do
        // not trigger a break; one may hang over the edge until the next letter arrives.
        if (wrapWidth > 0.0f && code != ' ' && width(lines.back()) > wrapWidth) {
            std::vector<uint32_t>& line = lines.back();
            auto space = std::find(line.rbegin(), line.rend(), static_cast<uint32_t>(' '));
            if (space == line.rend()) continue;  // one word wider than the line stays whole
            // base() of the reverse iterator points just past the space. When "ab cd" overflows at
            // "d", rest takes "cd" and the erase removes " cd", so the space itself vanishes. The
            // copy must precede the erase, and line must not be used after the push_back, which
            // may move the vector's elements.
            std::vector<uint32_t> rest(space.base(), line.end());
            line.erase(space.base() - 1, line.end());
            lines.push_back(rest);
        }
    }
    float widest = 0.0f;
    for (const auto& line : lines) widest = std::max(widest, width(line));
    const float textHeight = font->lineHeight * static_cast<float>(lines.size());
    // With a wrap width set, the label takes that full width even when the text is shorter, so
    // alignment works within it.
    const float layoutWidth = wrapWidth > 0.0f ? wrapWidth : widest;
    const Size content(_dimensions.width > 0.0f ? _dimensions.width : layoutWidth,
                       _dimensions.height > 0.0f ? _dimensions.height : textHeight);
    // The upper edge of the text block. With a content height of 100 and two centred lines of 30,
    // the bottom is at 20, the top at 80 and the second line starts at 50.
    const float top = alignedBottom(_vertical, content.height, textHeight) + textHeight;
    for (size_t row = 0; row < lines.size(); ++row) {
        const auto& line = lines[row];
        const float lineTop = top - font->lineHeight * static_cast<float>(row);
        float pen = alignedLeft(_alignment, content.width, width(line));
        for (size_t i = 0; i < line.size(); ++i) {
            auto found = font->chars.find(line[i]);
            if (found == font->chars.end()) continue;
            const BitmapFont::Char& c = found->second;
            pen += i ? font->kern(line[i - 1], line[i]) : 0.0f;
            // Characters without a picture, typically the space, move the pen but make no quad.
            if (c.width > 0.0f && c.height > 0.0f) {
                const Texture2D* page = font->pages[static_cast<size_t>(c.page)];
                // Page size in points, to match the glyph boxes: a 512-pixel page at density 2
                // counts as 256, so x=64 gives u=0.25.
                const float pageWidth = static_cast<float>(page->getPixelsWide()) / font->density;
                const float pageHeight = static_cast<float>(page->getPixelsHigh()) / font->density;
                Glyph glyph;
                // yoffset runs down from the line top while y runs up. A line top of 80, yoffset 5
                // and height 20 put the lower edge at 55.
                glyph.rect = Rect(pen + c.xoffset, lineTop - c.yoffset - c.height, c.width, c.height);
                glyph.u0 = c.x / pageWidth;
                glyph.v0 = c.y / pageHeight;
                glyph.u1 = (c.x + c.width) / pageWidth;
                glyph.v1 = (c.y + c.height) / pageHeight;
                glyph.page = c.page;
                _glyphs.push_back(glyph);
            }
            pen += c.xadvance;
        }
    }
    setContentSize(content);
}

// One pass over the text in a single colour; draw() calls it for the shadow, the outline and the
// text itself. Fully transparent passes submit nothing.
void Label::drawText(Painter& painter, const AffineTransform& transform, const Vec2& offset, const Color4B& color) {
    if (color.a == 0) return;
    const ShaderEffect effect = getShaderProgram() ? getShaderProgram()->getEffect() : ShaderEffect::Default;
    auto quad = [&](const Texture2D* texture, const Rect& rect, float u0, float v0, float u1, float v1) {
        Vertex corners[4];
        const Vec2 positions[4] = {{rect.getMinX(), rect.getMinY()}, {rect.getMaxX(), rect.getMinY()},
                                   {rect.getMaxX(), rect.getMaxY()}, {rect.getMinX(), rect.getMaxY()}};
        const float us[4] = {u0, u1, u1, u0};
        // Corners run from bottom left counter-clockwise, and v grows down the picture, so the two
        // lower corners take v1.
        const float vs[4] = {v1, v1, v0, v0};
        for (int i = 0; i < 4; ++i) {
            // The offset is added in label space before the transform, so shadow and outline turn
            // and scale with the label.
            corners[i].position = transform.apply(positions[i] + offset);
            corners[i].u = us[i];
            corners[i].v = vs[i];
            corners[i].color = color;
        }
        painter.drawQuad(texture, corners, effect, BlendMode::Alpha);
    };
    if (_texture) quad(_texture, _textRect, 0.0f, 0.0f, 1.0f, 1.0f);
    for (const Glyph& glyph : _glyphs) {
        quad(_bitmapFont->pages[static_cast<size_t>(glyph.page)], glyph.rect, glyph.u0, glyph.v0, glyph.u1, glyph.v1);
    }
}

void Label::draw(Painter& painter, const AffineTransform& transform) {
    // The window changed its size since the text was rasterised or its pages were picked.
    if (_texture && windowPixelDensity() != _density) relayout();
    // Pages change only when the density crosses 1.5, so most window resizes leave a bitmap label
    // untouched. The new font must be in place before relayout(), which reads its metrics and page
    // sizes.
    if (isBitmapFont() && pageDensityFor(windowPixelDensity()) != _pageDensity) {
        _pageDensity = pageDensityFor(windowPixelDensity());
        _bitmapFont = readFontAt(_fntFile, _pageDensity);
        relayout();
    }
    // Tested after the layouts above, since they may have changed what there is to draw.
    if (_displayedOpacity == 0 || (!_texture && _glyphs.empty())) return;
    auto faded = [this](const Color4B& c) {
        // Multiplied before dividing to keep precision in whole numbers: alpha 128 at opacity 127
        // gives 16256 / 255 = 63.
        return Color4B(c.r, c.g, c.b, static_cast<uint8_t>(c.a * _displayedOpacity / 255));
    };
    // Later passes cover earlier ones, so the shadow goes first, then the outline, then the text.
    if (_shadow) drawText(painter, transform, _shadowOffset, faded(_shadowColor));
    if (_outlineWidth > 0) {
        const float w = static_cast<float>(_outlineWidth);
        // The outline is the text repeated at eight offsets of w around its place, which costs
        // eight more passes over the quads.
        const Vec2 around[8] = {{-w, 0}, {w, 0}, {0, -w}, {0, w}, {-w, -w}, {w, -w}, {-w, w}, {w, w}};
        for (const Vec2& offset : around) drawText(painter, transform, offset, faded(_outlineColor));
    }
    // The node's displayed colour tints this pass alone; shadow and outline keep their own colours
    // and follow just the opacity.
    drawText(painter, transform, Vec2(), Color4B(_displayedColor, _displayedOpacity));
}

}  // namespace eng
