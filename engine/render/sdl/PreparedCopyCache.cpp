/*
 * Pairs a list ordered by use with a hash index of iterators into it, so a lookup or an eviction
 * needs no scan. Single entries leave through erase, which keeps the list, index and byte total in
 * step.
 */
#include "engine/render/sdl/PreparedCopyCache.h"

#include <SDL.h>

#include <algorithm>
#include <functional>

namespace eng {

bool PreparedKey::operator==(const PreparedKey& o) const {
    return owner == o.owner && std::equal(std::begin(values), std::end(values), std::begin(o.values));
}

size_t PreparedKeyHash::operator()(const PreparedKey& key) const {
    size_t hash = std::hash<const void*>()(key.owner);
    for (int32_t value : key.values) hash = hash * 1000003u ^ static_cast<uint32_t>(value);
    return hash;
}

PreparedCopyCache::~PreparedCopyCache() { clear(); }

void PreparedCopyCache::clear() {
    for (Entry& entry : _entries) SDL_DestroyTexture(entry.texture);
    _entries.clear();
    _index.clear();
    _bytes = 0;
}

SDL_Texture* PreparedCopyCache::find(const PreparedKey& key) {
    auto found = _index.find(key);
    if (found == _index.end()) return nullptr;
    // splice moves the node without invalidating its iterator, so the index entry stays correct.
    _entries.splice(_entries.begin(), _entries, found->second);
    return found->second->texture;
}

void PreparedCopyCache::insert(const PreparedKey& key, SDL_Texture* texture, size_t bytes) {
    auto found = _index.find(key);
    // This destroys the texture held under the same key, so it must not be the one being inserted.
    if (found != _index.end()) erase(found->second);
    _entries.push_front(Entry{key, texture, bytes});
    _index[key] = _entries.begin();
    _bytes += bytes;
    while (_bytes > _budget && _entries.size() > 1) erase(std::prev(_entries.end()));
}

void PreparedCopyCache::dropOwner(const void* owner) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // Taken beforehand, because erase invalidates it.
        auto next = std::next(it);
        if (it->key.owner == owner) erase(it);
        it = next;
    }
}

void PreparedCopyCache::erase(std::list<Entry>::iterator it) {
    SDL_DestroyTexture(it->texture);
    _bytes -= it->bytes;
    // The key lives inside the list node, so the index entry goes first.
    _index.erase(it->key);
    _entries.erase(it);
}

}  // namespace eng
