/*
 * Checks two base helpers by their effects: the singleton creates one instance on first request,
 * returns it after, and after deletion reports none until the next request builds a fresh one; the
 * listener holder calls listeners in the order added, duplicates included, and removal drops only
 * the first match.
 */
#include "base/ListenerHolder.h"
#include "base/Singleton.h"

#include <gtest/gtest.h>

namespace
{
struct Counter : Singleton<Counter>
{
    static inline int constructed = 0;
    Counter() { ++constructed; }
};

struct Observer
{
    int calls = 0;
};

struct Holder : ListenerHolder<Observer>
{
    void notify() { callListeners([](Observer& o) { ++o.calls; }); }
};
} // namespace

TEST(Singleton, CreatesOnceAndClearsItsPointerWhenDeleted)
{
    EXPECT_EQ(Counter::getInstanceWithoutCreating(), nullptr);
    Counter* first = Counter::getInstance();
    EXPECT_EQ(Counter::getInstance(), first);
    EXPECT_EQ(Counter::constructed, 1);
    delete first;
    EXPECT_EQ(Counter::getInstanceWithoutCreating(), nullptr);
    // Deleting the rebuilt instance leaves none behind for other tests.
    delete Counter::getInstance();
    EXPECT_EQ(Counter::constructed, 2);
}

TEST(ListenerHolder, KeepsOrderAndDuplicatesAndRemovesFirstMatchOnly)
{
    Holder holder;
    Observer a, b, never;
    holder.addListener(&a);
    holder.addListener(&b);
    holder.addListener(&a);
    holder.notify();
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 1);

    holder.removeListener(&never);
    // Of the list a, b, a only the first a goes, leaving b then a.
    holder.removeListener(&a);
    ASSERT_EQ(holder.getListeners().size(), 2u);
    EXPECT_EQ(holder.getListeners()[0], &b);
    EXPECT_EQ(holder.getListeners()[1], &a);
}
