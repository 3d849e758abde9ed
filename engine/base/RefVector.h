/*
 * Wraps a vector of pointers so that each slot owns one reference to its object. Adding retains,
 * removing releases, and moving or reordering leaves counts alone. An object present twice is
 * therefore retained twice. Accessors return borrowed pointers, and null elements are not
 * supported because items are retained without a check.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// An ordered array that holds a reference to each element.
template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& other) : _items(other._items) { retainAll(); }
    // The references travel with the pointers, so no count changes. Clearing the source keeps it
    // from releasing them as well.
    RefVector(RefVector&& other) noexcept : _items(std::move(other._items)) { other._items.clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The new items are copied and retained before the old ones go, because releasing an
            // old item could destroy an object that only this vector kept alive.
            std::vector<T*> copy = other._items;
            for (T* item : copy) item->retain();
            clear();
            _items = std::move(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            _items = std::move(other._items);
            other._items.clear();
        }
        return *this;
    }
    ~RefVector() { clear(); }

    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    T* at(size_t index) const { return _items.at(index); }
    // The vector must not be empty for front(), back() or popBack().
    T* front() const { return _items.front(); }
    T* back() const { return _items.back(); }
    bool contains(const T* item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }
    long indexOf(const T* item) const {
        auto it = std::find(_items.begin(), _items.end(), item);
        return it == _items.end() ? -1 : static_cast<long>(it - _items.begin());
    }

    void pushBack(T* item) {
        item->retain();
        _items.push_back(item);
    }
    void insert(size_t index, T* item) {
        item->retain();
        // The index may equal size(), which appends; anything larger is out of range.
        _items.insert(_items.begin() + static_cast<long>(index), item);
    }
    void replace(size_t index, T* item) {
        // Retaining first keeps the object alive when it replaces itself.
        item->retain();
        T* old = _items.at(index);
        _items[index] = item;
        old->release();
    }
    void popBack() {
        T* old = _items.back();
        _items.pop_back();
        old->release();
    }
    void erase(size_t index) {
        // at() throws on a bad index before anything is changed. The release comes last, once the
        // vector is consistent again.
        T* old = _items.at(index);
        _items.erase(_items.begin() + static_cast<long>(index));
        old->release();
    }
    // Removes the first occurrence; true when something was removed.
    bool eraseObject(const T* item) {
        // Only one slot is removed, so an object held twice stays in the vector with one reference
        // fewer.
        long index = indexOf(item);
        if (index < 0) return false;
        erase(static_cast<size_t>(index));
        return true;
    }
    void clear() {
        std::vector<T*> old;
        // Detached first, so destructors that look at this vector see it empty.
        old.swap(_items);
        for (T* item : old) item->release();
    }
    void swap(size_t a, size_t b) { std::swap(_items.at(a), _items.at(b)); }
    void reverse() { std::reverse(_items.begin(), _items.end()); }
    // Stable, so equal elements keep their order whatever the standard library does.
    void sort(const std::function<bool(T*, T*)>& less) { std::stable_sort(_items.begin(), _items.end(), less); }

    typename std::vector<T*>::const_iterator begin() const { return _items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return _items.end(); }
    const std::vector<T*>& items() const { return _items; }

private:
    void retainAll() {
        for (T* item : _items) item->retain();
    }
    std::vector<T*> _items;
};

}  // namespace eng
