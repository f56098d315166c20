/*
 * Checks reference counting: who owns an object, and at which moment it is destroyed. Watched
 * nodes set a caller's flag in their destructor, so a test can look at the flag after the object
 * is gone. Tests take references through RefPtr, bound callbacks or the autorelease pool, then
 * drop them one by one and read the flag or the count between steps.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Callback.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "tests/engine/EngineTest.h"

namespace {

/// Knows when it dies.
class Watched : public reef::Node {
public:
    // The flag must be non-null and outlive the object, since the destructor writes through it
    // unchecked.
    static Watched* create(bool* deadFlag) {
        auto* w = new Watched();
        w->dead = deadFlag;
        return reef::autoreleased(w);
    }
    // Can put another object into the pool while the pool is being drained, which the last test
    // relies on.
    ~Watched() override {
        *dead = true;
        if (handOff) {
            handOff->autorelease();
        }
    }
    reef::Ref* handOff = nullptr;
    int hits = 0;
    void hit() { ++hits; }
    // Adds hits as well, so the result shows that the call reached the same object as hit().
    int add(int a, int b) { return a + b + hits; }
    bool* dead = nullptr;
};

class RefTest : public EngineTest {};

TEST_F(RefTest, AFactoryWhoseSetUpRefusesGivesNullAndLeavesNothingAlive) {
    bool refusedDead = false;
    bool acceptedDead = false;
    auto* refused = new Watched();
    // Set before initialised() runs, because a refusal destroys the object inside that call.
    refused->dead = &refusedDead;
    EXPECT_EQ(reef::initialised(refused, false), nullptr);
    EXPECT_TRUE(refusedDead) << "a refused object is freed at once, not left to the pool";
    auto* accepted = new Watched();
    accepted->dead = &acceptedDead;
    EXPECT_EQ(reef::initialised(accepted, true), accepted);
    EXPECT_FALSE(acceptedDead);
    reef::AutoreleasePool::getInstance().drain();
    EXPECT_TRUE(acceptedDead) << "an accepted object belongs to the pool";
}

TEST_F(RefTest, PoolFreesWhatNobodyKeptAndKeepsWhatWasRetained) {
    bool droppedDead = false;
    bool keptDead = false;
    Watched::create(&droppedDead);
    reef::RefPtr<Watched> kept = Watched::create(&keptDead);
    EXPECT_FALSE(droppedDead) << "released before the end of the frame";
    director().stepFrame();
    EXPECT_TRUE(droppedDead);
    EXPECT_FALSE(keptDead);
    // The pool's reference went with the frame, leaving the one held by kept.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept.reset();
    EXPECT_TRUE(keptDead);
}

TEST_F(RefTest, DrawAlsoDrainsThePool) {
    bool dead = false;
    Watched::create(&dead);
    director().drawFrame();
    EXPECT_TRUE(dead);
}

TEST_F(RefTest, RefPtrCopiesRetainMovesStealAndResetToSelfIsSafe) {
    bool dead = false;
    Watched* raw = Watched::create(&dead);
    reef::RefPtr<Watched> a = raw;
    // Takes the pool's reference away, so the counts below are those of the RefPtrs alone.
    reef::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(raw->getReferenceCount(), 1u);
    {
        reef::RefPtr<Watched> b = a;
        EXPECT_EQ(raw->getReferenceCount(), 2u);
        reef::RefPtr<Watched> c = std::move(b);
        // A move hands the reference over: a and c hold one each, and b is empty.
        EXPECT_EQ(raw->getReferenceCount(), 2u);
        EXPECT_FALSE(b);
        EXPECT_TRUE(c == a);
    }
    EXPECT_EQ(raw->getReferenceCount(), 1u);
    // The count is 1 here, so releasing the old pointer before retaining the new one would destroy
    // the object.
    a.reset(a.get());
    EXPECT_FALSE(dead);
    EXPECT_EQ(raw->getReferenceCount(), 1u);
    a = nullptr;
    EXPECT_TRUE(dead);
}

TEST_F(RefTest, BoundMemberKeepsItsObjectAliveUntilTheCallbackIsDropped) {
    bool dead = false;
    std::function<void()> callback;
    std::function<int(int, int)> adder;
    {
        Watched* w = Watched::create(&dead);
        callback = reef::bindMember(w, &Watched::hit);
        adder = reef::bindMember(w, &Watched::add);
    }
    director().stepFrame();
    ASSERT_FALSE(dead);
    callback();
    callback();
    // 3 + 4 plus the two hits.
    EXPECT_EQ(adder(3, 4), 9);
    // Each bound callback holds its own reference, so dropping one of the two is not enough.
    callback = nullptr;
    EXPECT_FALSE(dead);
    adder = nullptr;
    EXPECT_TRUE(dead);
}

TEST_F(RefTest, ObjectsAutoreleasedByDestructorsGoInTheSameDrain) {
    bool innerDead = false;
    bool outerDead = false;
    Watched* outer = Watched::create(&outerDead);
    Watched* inner = Watched::create(&innerDead);
    // This second reference is the one outer's destructor gives up through the pool. The first
    // belongs to the pool from create().
    inner->retain();
    outer->handOff = inner;  // outer's destructor passes its reference to the pool
    reef::AutoreleasePool::getInstance().drain();
    EXPECT_TRUE(outerDead);
    EXPECT_TRUE(innerDead);
    EXPECT_EQ(reef::AutoreleasePool::getInstance().size(), 0u);
}

}  // namespace
