/*
 * Checks how nodes are ordered, attached, detached, entered, exited and cleaned up, and how
 * opacity and colour pass from parent to child. Journaled nodes write their lifecycle calls into
 * one string list owned by the fixture, so a test can compare the order of calls across nodes. A
 * test builds a tree, gives the director a scene when it needs running nodes, and advances time
 * with steps(). Entering and leaving take effect inside the call that causes them, while objects
 * waiting in the autorelease pool go when a step drains it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "tests/engine/EngineTest.h"

namespace {

/// Writes its lifecycle calls into a shared journal.
class Journaled : public reef::Node {
public:
    // The journal is set before the node can be attached, because the lifecycle methods write
    // through it without a null check. The result is autoreleased, so it has to be added to a
    // parent or kept in a RefPtr before the next drain.
    static Journaled* create(std::vector<std::string>* journal, const std::string& name) {
        auto* n = new Journaled();
        n->journal = journal;
        n->setName(name);
        n->autorelease();
        return n;
    }
    void onEnter() override {
        reef::Node::onEnter();
        journal->push_back(getName() + " enter");
    }
    void onEnterTransitionDidFinish() override {
        reef::Node::onEnterTransitionDidFinish();
        journal->push_back(getName() + " finish");
    }
    // Writes its line before the base class runs, so a parent's exit is logged ahead of anything
    // the base call does. The hook comes last, when the base class has finished its own exit work,
    // and may change the tree the node is in.
    void onExit() override {
        journal->push_back(getName() + " exit");
        reef::Node::onExit();
        if (exitHook) {
            exitHook(this);
        }
    }
    // Optional. The test for an empty function in onExit is needed because calling an empty
    // std::function throws.
    std::function<void(Journaled*)> exitHook;
    void cleanup() override {
        journal->push_back(getName() + " cleanup");
        reef::Node::cleanup();
    }
    void tick(float) { ++ticks; }
    int ticks = 0;

private:
    // Borrowed, not owned: the vector must outlive the node, as exit and cleanup still write to
    // it.
    std::vector<std::string>* journal = nullptr;
};

class NodeTreeTest : public EngineTest {
protected:
    // Outlives the test body: nodes still in the scene write their exit during tear-down.
    std::vector<std::string> journal;
    // Reads the names in the order getChildren() gives, which is the order the z tests compare.
    std::vector<std::string> names(reef::Node* parent) {
        std::vector<std::string> out;
        for (reef::Node* child : parent->getChildren()) {
            out.push_back(child->getName());
        }
        return out;
    }
    reef::Node* named(const std::string& name) {
        reef::Node* n = reef::Node::create();
        n->setName(name);
        return n;
    }
};

TEST_F(NodeTreeTest, ChildrenAreOrderedByZThenByArrival) {
    reef::Node* parent = reef::Node::create();
    parent->addChild(named("a"), 2);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 2);
    parent->addChild(named("d"), 0);
    parent->addChild(named("e"), -1);
    // Sorted by z: b and e at -1, d at 0, a and c at 2. Equal z keeps the order of adding, so b
    // precedes e and a precedes c.
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "e", "d", "a", "c"}));
    // Changing z moves a child behind the others of its new z.
    parent->getChildByName("a")->setLocalZOrder(2);
    // The z of "a" was 2 already, so even setting the same value moves it behind c.
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "e", "d", "c", "a"}));
    parent->getChildByName("d")->setLocalZOrder(-5);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"d", "b", "e", "c", "a"}));
}

TEST_F(NodeTreeTest, TagsFindChildrenAndRemovalDetaches) {
    reef::Node* parent = reef::Node::create();
    reef::Node* child = named("x");
    parent->addChild(child, 0, 1001);
    EXPECT_EQ(parent->getChildByTag(1001), child);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getChildByTag(1002), nullptr);
    child->removeFromParent();
    EXPECT_EQ(parent->getChildByTag(1001), nullptr);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, AChildWithAParentIsNotAddedTwice) {
    reef::Node* first = reef::Node::create();
    reef::Node* second = reef::Node::create();
    reef::Node* child = reef::Node::create();
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    // A node is refused as its own child.
    child->addChild(child);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    reef::Node* grandchild = reef::Node::create();
    child->addChild(grandchild);
    // Detaching child first means that the next addChild can't be refused merely because child has
    // a parent. What remains to refuse it is that grandchild sits below it.
    first->removeChild(child);
    grandchild->addChild(child);
    EXPECT_EQ(grandchild->getChildrenCount(), 0u)
        << "a loop in the tree would never finish drawing";
}

TEST_F(NodeTreeTest, EnterAndExitReachChildrenAddedBeforeAndAfter) {
    reef::Scene* scene = reef::Scene::create();
    scene->addChild(Journaled::create(&journal, "early"));
    director().runWithScene(scene);
    scene->addChild(Journaled::create(&journal, "late"));
    // No step has run yet: runWithScene enters the early child at once, and addChild on a running
    // scene gives the late one both calls too.
    EXPECT_EQ(journal, (std::vector<std::string>{"early enter", "early finish", "late enter",
                                                 "late finish"}));
    journal.clear();
    scene->getChildByName("early")->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"early exit", "early cleanup"}));
}

// The hook empties the layer while the layer is still passing the exit on to its children. The
// list changes under that walk, yet no child may be skipped or told twice.
TEST_F(NodeTreeTest, ANodeMayRemoveItsSiblingsAndItselfFromItsExit) {
    reef::Scene* scene = reef::Scene::create();
    // Held in a RefPtr because the layer is inspected after it has left its parent.
    reef::RefPtr<reef::Layer> layer = reef::Layer::create();
    scene->addChild(layer.get());
    Journaled* remover = Journaled::create(&journal, "remover");
    remover->exitHook = [](Journaled* self) { self->getParent()->removeAllChildren(); };
    layer->addChild(Journaled::create(&journal, "before"));
    layer->addChild(remover);
    layer->addChild(Journaled::create(&journal, "after"));
    director().runWithScene(scene);
    // Drops the enter and finish lines, so that the counts below see the removal alone.
    journal.clear();
    layer->removeFromParent();
    steps(1);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Every child still running when the layer left got its exit exactly once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "before exit"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "remover exit"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after exit"), 1);
}

// The node owns the timer, the timer owns the bound callback, and the callback holds a reference
// to the node. Removal with cleanup has to drop the timer, or the reference count could not reach
// zero.
TEST_F(NodeTreeTest, CleanupBreaksACallbackCycleThroughATimer) {
    bool dead = false;
    struct Mortal : reef::Node {
        bool* flag = nullptr;
        ~Mortal() override { *flag = true; }
        void beat(float) {}
    };
    reef::Scene* scene = reef::Scene::create();
    director().runWithScene(scene);
    {
        auto* mortal = new Mortal();
        mortal->flag = &dead;
        mortal->autorelease();
        mortal->schedule(reef::bindMember(mortal, &Mortal::beat), 0.1f, "beat");
        scene->addChild(mortal);
    }
    steps(3);
    // The steps have drained the pool's reference, so the scene and the callback are what keep the
    // node alive here.
    ASSERT_FALSE(dead);
    scene->removeAllChildren();
    steps(1);
    EXPECT_TRUE(dead) << "the timer's bound callback kept the removed node alive";
}

// An interval of 0 fires on each step. The count goes 2 after two steps, stays 2 while the node is
// detached, and reaches 4 after two more steps back in the scene, without a second schedule call.
TEST_F(NodeTreeTest, RemovalWithoutCleanupKeepsTimersForReuse) {
    reef::Scene* scene = reef::Scene::create();
    director().runWithScene(scene);
    Journaled* node = Journaled::create(&journal, "n");
    scene->addChild(node);
    node->schedule(reef::bindMember(node, &Journaled::tick), 0.0f, "tick");
    steps(2);
    EXPECT_EQ(node->ticks, 2);
    // Without this reference, the removal would leave the timer's callback as the node's only
    // owner.
    reef::RefPtr<Journaled> keep = node;
    node->removeFromParentAndCleanup(false);
    steps(2);
    EXPECT_EQ(node->ticks, 2) << "a node outside the running scene is paused";
    scene->addChild(node);
    steps(2);
    EXPECT_EQ(node->ticks, 4);
    // This removal does clean up, which drops the timer and the reference its callback holds.
    node->removeFromParent();
}

TEST_F(NodeTreeTest, VisibilityOpacityAndColourCascade) {
    reef::Node* parent = reef::Node::create();
    reef::Node* child = reef::Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor(reef::Color3B(255, 0, 128));
    // The two opacities multiply as fractions of 255: 128 * 128 / 255 is 64.25, stored as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), reef::Color3B(255, 0, 128));
    parent->setCascadeOpacityEnabled(false);
    // With the cascade off, the child shows its own 128 again; its own value was not altered by
    // the parent's.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

}  // namespace
