/*
 * Checks ownership by counting destructions. A Probe starts with one reference held by its
 * creator; a pool takes that reference over, while a slot, vector or map adds its own. The tests
 * hand a probe to a holder, give up the creator's reference and read the deaths counter to learn
 * whether something still owns it. Raw pointers kept after that stay usable just as long as some
 * holder has a reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefMap.h"
#include "engine/base/RefVector.h"

namespace {

// Counts destructions so ownership mistakes show up as wrong counts (and as ASan reports).
struct Probe : eng::Ref {
    explicit Probe(int* deaths) : deaths(deaths) {}
    ~Probe() override { ++*deaths; }
    int* deaths;
};

TEST(RefTest, AutoreleaseDropsTheCreatorsReferenceOnDrain) {
    int deaths = 0;
    eng::AutoreleasePool pool;
    auto* kept = new Probe(&deaths);
    kept->autorelease();
    kept->retain();
    auto* dropped = new Probe(&deaths);
    dropped->autorelease();
    // Draining takes one reference from each probe: kept goes from 2 to 1 and lives, dropped goes
    // from 1 to 0 and dies.
    pool.clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(RefTest, ScopedPoolIsCurrentOnlyWhileAlive) {
    eng::AutoreleasePool* outer = eng::AutoreleasePool::current();
    {
        eng::AutoreleasePool inner;
        EXPECT_EQ(eng::AutoreleasePool::current(), &inner);
    }
    EXPECT_EQ(eng::AutoreleasePool::current(), outer);
}

TEST(RefTest, SetRetainedToTheSameObjectKeepsIt) {
    int deaths = 0;
    auto* probe = new Probe(&deaths);
    Probe* slot = nullptr;
    eng::setRetained(slot, probe);
    probe->release();
    // The slot owns the last reference by now, so releasing the old value before retaining the new
    // one would destroy the probe.
    eng::setRetained(slot, probe);
    EXPECT_EQ(deaths, 0);
    eng::releaseAndNull(slot);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(slot, nullptr);
}

TEST(RefVectorTest, HoldsOneReferencePerElementAndReleasesOnRemoval) {
    int deaths = 0;
    auto* a = new Probe(&deaths);
    auto* b = new Probe(&deaths);
    {
        eng::RefVector<Probe> list;
        list.pushBack(a);
        list.pushBack(b);
        list.pushBack(a);
        a->release();
        b->release();
        eng::RefVector<Probe> copy = list;
        // Just the first occurrence goes: {a, b, a} becomes {b, a}. Counting the copy's
        // references, a still has three and b two.
        EXPECT_TRUE(list.eraseObject(a));
        EXPECT_EQ(list.size(), 2u);
        EXPECT_EQ(list.at(0), b);
        list.clear();
        EXPECT_EQ(deaths, 0) << "the copy still holds both";
        EXPECT_EQ(copy.indexOf(b), 1);
    }
    EXPECT_EQ(deaths, 2);
}

TEST(RefVectorTest, SortIsStable) {
    int deaths = 0;
    struct Keyed : Probe {
        Keyed(int* d, int k, int o) : Probe(d), key(k), order(o) {}
        int key, order;
    };
    eng::RefVector<Keyed> list;
    for (int i = 0; i < 8; ++i) {
        auto* item = new Keyed(&deaths, i % 2, i);
        list.pushBack(item);
        item->release();
    }
    // Keys alternate 0, 1, 0, 1, so equal keys must keep their insertion order: the evens first,
    // then the odds.
    list.sort([](Keyed* x, Keyed* y) { return x->key < y->key; });
    std::vector<int> orders;
    for (Keyed* item : list) orders.push_back(item->order);
    EXPECT_EQ(orders, (std::vector<int>{0, 2, 4, 6, 1, 3, 5, 7}));
}

TEST(RefMapTest, KeepsInsertionOrderAndReplacesInPlace) {
    int deaths = 0;
    eng::RefStringMap<Probe> map;
    std::vector<Probe*> made;
    for (const char* key : {"c", "a", "b"}) {
        auto* probe = new Probe(&deaths);
        map.insert(key, probe);
        probe->release();
        made.push_back(probe);
    }
    auto* replacement = new Probe(&deaths);
    // The map held the last reference to the old "a" probe, so replacing it destroys that probe,
    // while the key stays second.
    map.insert("a", replacement);
    replacement->release();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(map.keys(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(map.at("a"), replacement);
    EXPECT_EQ(map.at("missing"), nullptr);

    EXPECT_TRUE(map.erase("c"));
    EXPECT_FALSE(map.erase("c"));
    EXPECT_EQ(map.keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(map.at("b"), made[2]) << "index shifted after erase";
    EXPECT_EQ(deaths, 2);
    map.clear();
    EXPECT_EQ(deaths, 4);
}

}  // namespace
