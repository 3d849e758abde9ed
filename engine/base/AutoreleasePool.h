#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class Ref;

// Holds one reference to every object autoreleased while it is the current pool and drops them
// on clear(). The main pool lives for the whole run and is drained at the end of every frame;
// a pool made on the stack becomes current until it goes out of scope (tools and tests that
// loop without frames use one).
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    static AutoreleasePool* current();
    static AutoreleasePool* mainPool();

    void addObject(Ref* object);
    // Releases everything added so far; objects autoreleased during the drain land in the next one.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    struct MainTag {};
    explicit AutoreleasePool(MainTag) {}
    bool _scoped = true;
    std::vector<Ref*> _objects;
};

}  // namespace eng
