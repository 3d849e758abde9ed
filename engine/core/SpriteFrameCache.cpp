/*
 * Loads sprite sheets, which are XML property lists with a texture beside them, into a map of
 * frames by name. Each loaded sheet is recorded with the names it added, so that loading it twice
 * is harmless and its frames can be removed together. Small parsing helpers return null or false
 * for absent data, which lets the loader chain lookups and decide in one place what to skip.
 */
#include "engine/core/SpriteFrameCache.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/MediaLog.h"

namespace eng {

namespace {

SpriteFrameCache* s_instance = nullptr;

// "{{x,y},{w,h}}"
bool parseRect(const char* text, Rect& out) {
    float x, y, w, h;
    // Blanks in the pattern match any amount of white space, even none: "{{2,4},{32,16}}" gives x
    // 2, y 4, width 32, height 16. out is written only when all four numbers were read.
    if (!text || std::sscanf(text, " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4) return false;
    out = Rect(x, y, w, h);
    return true;
}

// "{a,b}"
bool parsePair(const char* text, float& a, float& b) {
    return text && std::sscanf(text, " { %f , %f }", &a, &b) == 2;
}

// The value element that follows <key>name</key> in a plist <dict>.
const tinyxml2::XMLElement* dictValue(const tinyxml2::XMLElement* dict, const char* name) {
    // A null dict gives null, so the result of one lookup can be passed straight to the next.
    for (const tinyxml2::XMLElement* key = dict ? dict->FirstChildElement("key") : nullptr; key;
         key = key->NextSiblingElement("key")) {
        // An empty key has null text, which must not reach std::string.
        if (key->GetText() && std::string(key->GetText()) == name) return key->NextSiblingElement();
    }
    return nullptr;
}

const char* dictString(const tinyxml2::XMLElement* dict, const char* name) {
    const tinyxml2::XMLElement* value = dictValue(dict, name);
    // The returned text belongs to the XML document and is valid only as long as that lives.
    return value && std::string(value->Name()) == "string" ? value->GetText() : nullptr;
}

std::string folderOf(const std::string& path) {
    // The slash is kept: "ui/main.plist" gives "ui/", and a bare file name gives an empty folder.
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!s_instance) s_instance = new SpriteFrameCache();
    return s_instance;
}

void SpriteFrameCache::destroyInstance() { releaseAndNull(s_instance); }

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
    return std::any_of(_sheets.begin(), _sheets.end(), [&](const Sheet& s) { return s.plist == plist; });
}

// A missing list, one without frames or a missing texture fails the whole load before anything is
// recorded, so it can be tried again. After that a bad frame is logged and skipped, and the result
// is still true.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSheetLoaded(plist)) return true;
    std::string text = FileUtils::getInstance()->getStringFromFile(plist);
    if (text.empty()) {
        mediaLog("sprite sheet \"%s\" not found", plist.c_str());
        return false;
    }
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLElement* root = nullptr;
    if (document.Parse(text.c_str(), text.size()) == tinyxml2::XML_SUCCESS && document.RootElement())
        root = document.RootElement()->FirstChildElement("dict");
    const tinyxml2::XMLElement* frames = dictValue(root, "frames");
    if (!frames || std::string(frames->Name()) != "dict") {
        mediaLog("sprite sheet \"%s\" is damaged: no frames", plist.c_str());
        return false;
    }
    // The texture name is relative to the list's folder. Without one the extension is swapped:
    // "ui/main.plist" looks for "ui/main.png".
    const char* textureName = dictString(dictValue(root, "metadata"), "textureFileName");
    std::string texturePath;
    if (textureName)
        texturePath = folderOf(plist) + textureName;
    else
        texturePath = plist.substr(0, plist.find_last_of('.')) + ".png";
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) return false;  // the texture cache has said why

    Sheet sheet{plist, {}};
    // Keys and values are siblings in a dict, so stepping by "key" passes over the values.
    for (const tinyxml2::XMLElement* key = frames->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* entry = key->NextSiblingElement();
        const char* name = key->GetText();
        Rect rect;
        if (!name || !entry || std::string(entry->Name()) != "dict" || !parseRect(dictString(entry, "frame"), rect)) {
            mediaLog("sprite sheet \"%s\": frame \"%s\" is damaged", plist.c_str(), name ? name : "");
            continue;
        }
        const tinyxml2::XMLElement* rotated = dictValue(entry, "rotated");
        // A property list writes a boolean as an element named true or false, so the name is
        // tested and not the text.
        if (rotated && std::string(rotated->Name()) == "true") {
            mediaLog("sprite sheet \"%s\": frame \"%s\" is rotated, which is not supported", plist.c_str(), name);
            continue;
        }
        Vec2 offset;
        parsePair(dictString(entry, "offset"), offset.x, offset.y);
        // Untrimmed frames may leave out sourceSize; the default then makes the original size
        // equal the rectangle.
        Size original = rect.size;
        parsePair(dictString(entry, "sourceSize"), original.width, original.height);
        // In a texture 256 pixels wide, a frame at x 250 with width 10 ends at 260 and is skipped.
        bool inside = rect.origin.x >= 0 && rect.origin.y >= 0 && rect.getMaxX() <= texture->getPixelsWide() &&
                      rect.getMaxY() <= texture->getPixelsHigh();
        if (!inside) {
            mediaLog("sprite sheet \"%s\": frame \"%s\" lies outside its texture", plist.c_str(), name);
            continue;
        }
        _frames.insert(name, SpriteFrame::createWithTexture(texture, rect, offset, original));
        sheet.frames.push_back(name);
    }
    _sheets.push_back(std::move(sheet));
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = std::find_if(_sheets.begin(), _sheets.end(), [&](const Sheet& s) { return s.plist == plist; });
    if (it == _sheets.end()) return;
    // This drops only the cache's reference; a sprite showing such a frame keeps it through its
    // own.
    for (const std::string& name : it->frames) _frames.erase(name);
    _sheets.erase(it);
}

// Frames added here are not listed under any sheet.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) _frames.insert(name, frame);
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _sheets.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 means that only the cache still holds the frame.
    for (const std::string& name : _frames.keys())
        if (_frames.at(name)->getReferenceCount() == 1) _frames.erase(name);
}

}  // namespace eng
