#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

struct SDL_Texture;

namespace eng {

// What a prepared copy was made from: the texture it belongs to (owner) and the quantised look it
// was baked with (source rectangle, size, flips, effect, colour, turn). Equal keys draw alike.
struct PreparedKey {
    const void* owner = nullptr;
    int32_t values[12] = {};

    bool operator==(const PreparedKey& o) const;
};

struct PreparedKeyHash {
    size_t operator()(const PreparedKey& key) const;
};

// The prepared copies of every texture in one cache, bounded by the bytes of their pixels; the
// least recently drawn go first. A steady frame finds all it draws here and creates no texture.
class PreparedCopyCache {
public:
    explicit PreparedCopyCache(size_t budgetBytes) : _budget(budgetBytes) {}
    ~PreparedCopyCache();
    PreparedCopyCache(const PreparedCopyCache&) = delete;
    PreparedCopyCache& operator=(const PreparedCopyCache&) = delete;

    // The copy, now the most recently used; null when there is none.
    SDL_Texture* find(const PreparedKey& key);
    // Takes the texture over; older copies go until the cache is within its budget again (the
    // new one always stays, even alone beyond it).
    void insert(const PreparedKey& key, SDL_Texture* texture, size_t bytes);
    // Every copy of a texture that goes away.
    void dropOwner(const void* owner);
    // Every copy, before the renderer they were made on goes.
    void clear();

    size_t getBytes() const { return _bytes; }
    size_t getCount() const { return _entries.size(); }
    size_t getBudget() const { return _budget; }

private:
    struct Entry {
        PreparedKey key;
        SDL_Texture* texture;
        size_t bytes;
    };
    void erase(std::list<Entry>::iterator it);

    size_t _budget;
    size_t _bytes = 0;
    std::list<Entry> _entries;  // most recently used first
    std::unordered_map<PreparedKey, std::list<Entry>::iterator, PreparedKeyHash> _index;
};

}  // namespace eng
