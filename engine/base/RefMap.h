/*
 * Pairs a vector, which gives the iteration order, with a hash index from key to position in that
 * vector. The two must change together: every index value has to name the slot that holds its key.
 * The map retains a value on insertion and releases it on replacement, erasure or clearing.
 * Pointers handed out by at() and by iteration are borrowed.
 */
#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// A dictionary that holds a reference to each value and iterates in insertion order. Replacing
// the value of a key keeps the key's place.
template <class K, class T>
class RefMap {
public:
    using Entry = std::pair<K, T*>;

    RefMap() = default;
    RefMap(const RefMap& other) { *this = other; }
    RefMap& operator=(const RefMap& other) {
        if (this != &other) {
            // The copy is built in full before the swap. The old entries then leave with the
            // temporary, which releases them when this map already has its new content.
            RefMap copy;
            for (const Entry& entry : other._entries) copy.insert(entry.first, entry.second);
            swapWith(copy);
        }
        return *this;
    }
    RefMap(RefMap&& other) noexcept { swapWith(other); }
    RefMap& operator=(RefMap&& other) noexcept {
        if (this != &other) {
            clear();
            swapWith(other);
        }
        return *this;
    }
    ~RefMap() { clear(); }

    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    bool contains(const K& key) const { return _index.count(key) != 0; }
    T* at(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : _entries[it->second].second;
    }
    void insert(const K& key, T* value) {
        // The value must not be null. Retaining before the old value is released keeps the object
        // alive when the same one is inserted again.
        value->retain();
        auto it = _index.find(key);
        if (it != _index.end()) {
            T* old = _entries[it->second].second;
            _entries[it->second].second = value;
            old->release();
            return;
        }
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, value);
    }
    bool erase(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        size_t position = it->second;
        T* old = _entries[position].second;
        _entries.erase(_entries.begin() + static_cast<long>(position));
        _index.erase(it);
        // Later entries have moved down one slot, so their positions follow. With A, B and C at 0,
        // 1 and 2, erasing A leaves B at 0 and C at 1. This visits the whole index.
        for (auto& slot : _index)
            if (slot.second > position) --slot.second;
        old->release();
        return true;
    }
    void clear() {
        // Emptying the map before releasing means that a destructor reaching back into it finds it
        // empty rather than half cleared.
        std::vector<Entry> old;
        old.swap(_entries);
        _index.clear();
        for (Entry& entry : old) entry.second->release();
    }
    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(_entries.size());
        for (const Entry& entry : _entries) result.push_back(entry.first);
        return result;
    }

    typename std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return _entries.end(); }

private:
    void swapWith(RefMap& other) {
        _entries.swap(other._entries);
        _index.swap(other._index);
    }
    std::vector<Entry> _entries;
    std::unordered_map<K, size_t> _index;
};

template <class T>
using RefIntMap = RefMap<int, T>;
template <class T>
using RefStringMap = RefMap<std::string, T>;

}  // namespace eng
