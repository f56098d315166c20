/*
 * Drives a menu with scripted touches and checks which presses reach an item's callback, which
 * picture shows, and which touches fall through. The fixture puts a listening node behind a menu
 * with one item, so each test can compare two counters: calls of the item's callback and touches
 * seen behind it. Touches go through the backend and the dispatcher, not straight to the menu, so
 * drawing order, visibility and parent positions all take part. Both counters run on through a
 * test, so later expectations include earlier taps.
 */
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "tests/engine-actions/EngineFixture.h"

using namespace reef;

namespace {

using Type = InputEvent::Type;

struct TouchStep {
    Type type;
    Vec2 at;
};

struct TapCase {
    std::string name;
    std::vector<TouchStep> touches;
    int callbacks;
    // Whether the node behind the menu is offered the touch. That is decided when the touch
    // begins, so a press that starts on the item and ends off it still counts as false.
    bool behindSeesTouch;
};

// The item covers x 270..370, y 543..593.
const Vec2 ON{320.0f, 568.0f};
// One unit inside the item's far corner, which lies at x 370, y 593.
const Vec2 EDGE{369.0f, 592.0f};
const Vec2 OFF{320.0f, 700.0f};

Node* picture() {
    Node* node = Node::create();
    node->setContentSize(Size(100.0f, 50.0f));
    return node;
}

}  // namespace

class MenuTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        behind = Node::create();
        // Added before the menu, so the menu lies in front and is asked first; behindTouches then
        // counts the presses that the menu let through.
        scene->addChild(behind);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++behindTouches;
            return true;
        };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
            listener, behind);
        normal = picture();
        selected = picture();
        // The callback reads the item member when it runs, not when it is created, so comparing
        // the sender with it works although the assignment is not finished here.
        item = MenuItemSprite::create(normal, selected, [this](Ref* sender) {
            EXPECT_EQ(sender, item);
            ++callbacks;
        });
        item->setPosition(ON);
        menu = Menu::create(item, nullptr);
        scene->addChild(menu);
    }

    void play(const std::vector<TouchStep>& touches) {
        for (const TouchStep& touch : touches) {
            backend.touch(touch.type, touch.at);
            // One step after each touch lets the engine handle it before the next one arrives, so
            // a press and its release are not seen in the same step.
            steps(1);
        }
    }

    Node* behind = nullptr;
    Node* normal = nullptr;
    Node* selected = nullptr;
    MenuItemSprite* item = nullptr;
    Menu* menu = nullptr;
    int callbacks = 0;
    int behindTouches = 0;
};

class MenuTapTest : public MenuTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(MenuTapTest, CallbackFiresOnlyWhenReleasedOverTheItem) {
    const TapCase& c = GetParam();
    play(c.touches);
    EXPECT_EQ(callbacks, c.callbacks) << c.name;
    // Compares only whether anything came through, since a row states a yes or no and not a
    // number.
    EXPECT_EQ(behindTouches > 0, c.behindSeesTouch) << c.name;
    EXPECT_TRUE(normal->isVisible()) << c.name << ": back to the normal picture";
    EXPECT_FALSE(selected->isVisible()) << c.name;
}

// The place of the first touch decides who owns the press, and the place of the last one decides
// whether the callback runs. Beginning on OFF and ending on ON gives 0 calls and a touch behind,
// while ON, OFF, ON gives 1 call because the finger came back before release.
INSTANTIATE_TEST_SUITE_P(
    Touches, MenuTapTest,
    ::testing::Values(
        TapCase{"tap", {{Type::TOUCH_BEGAN, ON}, {Type::TOUCH_ENDED, ON}}, 1, false},
        TapCase{
            "tap near the edge", {{Type::TOUCH_BEGAN, EDGE}, {Type::TOUCH_ENDED, EDGE}}, 1, false},
        TapCase{"drag off and release",
                {{Type::TOUCH_BEGAN, ON}, {Type::TOUCH_MOVED, OFF}, {Type::TOUCH_ENDED, OFF}},
                0,
                false},
        TapCase{"drag off and back",
                {{Type::TOUCH_BEGAN, ON},
                 {Type::TOUCH_MOVED, OFF},
                 {Type::TOUCH_MOVED, ON},
                 {Type::TOUCH_ENDED, ON}},
                1,
                false},
        TapCase{"release elsewhere without moving",
                {{Type::TOUCH_BEGAN, ON}, {Type::TOUCH_ENDED, OFF}},
                0,
                false},
        TapCase{"cancelled", {{Type::TOUCH_BEGAN, ON}, {Type::TOUCH_CANCELLED, ON}}, 0, false},
        TapCase{
            "tap beside the item", {{Type::TOUCH_BEGAN, OFF}, {Type::TOUCH_ENDED, ON}}, 0, true},
        TapCase{"two taps",
                {{Type::TOUCH_BEGAN, ON},
                 {Type::TOUCH_ENDED, ON},
                 {Type::TOUCH_BEGAN, ON},
                 {Type::TOUCH_ENDED, ON}},
                2,
                false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must
        // differ from one another. "tap near the edge" becomes "tap_near_the_edge"; a row named
        // with other punctuation would need more replacing here.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

TEST_F(MenuTest, SelectedPictureShowsWhileThePressLastsOnTheItem) {
    // No end is sent, so the press is still held when the next play call moves it off the item.
    play({{Type::TOUCH_BEGAN, ON}});
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    play({{Type::TOUCH_MOVED, OFF}});
    EXPECT_FALSE(selected->isVisible());
    EXPECT_TRUE(normal->isVisible());
}

TEST_F(MenuTest, DisabledItemOrMenuLetsTheTouchThrough) {
    item->setEnabled(false);
    play({{Type::TOUCH_BEGAN, ON}, {Type::TOUCH_ENDED, ON}});
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(behindTouches, 1);
    // Enabling the item again makes the disabled menu the one reason left for the second tap to
    // pass through, which raises the count from 1 to 2.
    item->setEnabled(true);
    menu->setEnabled(false);
    play({{Type::TOUCH_BEGAN, ON}, {Type::TOUCH_ENDED, ON}});
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(behindTouches, 2);
}

TEST_F(MenuTest, DisabledPictureShowsWhenGiven) {
    Node* disabled = picture();
    item->setDisabledImage(disabled);
    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    item->setEnabled(true);
    EXPECT_FALSE(disabled->isVisible());
    EXPECT_TRUE(normal->isVisible());
}

TEST_F(MenuTest, HiddenMenuOrHiddenParentTakesNoTouch) {
    menu->setVisible(false);
    play({{Type::TOUCH_BEGAN, ON}, {Type::TOUCH_ENDED, ON}});
    menu->setVisible(true);
    Layer* overlay = Layer::create();
    scene->addChild(overlay);
    // Holds a reference while the menu has no parent; without it, leaving the scene could destroy
    // the menu before the overlay takes it. Passing false skips the cleanup that would drop the
    // item's callback.
    RefPtr<Menu> keep(menu);
    menu->removeFromParentAndCleanup(false);
    overlay->addChild(menu);
    overlay->setVisible(false);
    play({{Type::TOUCH_BEGAN, ON}, {Type::TOUCH_ENDED, ON}});
    EXPECT_EQ(callbacks, 0);
    overlay->setVisible(true);
    play({{Type::TOUCH_BEGAN, ON}, {Type::TOUCH_ENDED, ON}});
    EXPECT_EQ(callbacks, 1) << "a menu moved to another layer keeps working";
}

TEST_F(MenuTest, ItemsAreHitInTheMenusOwnSpace) {
    // An overlay that slides: the menu moves with its layer.
    Layer* overlay = Layer::create();
    overlay->setPosition(Vec2(0.0f, -568.0f));
    scene->addChild(overlay);
    RefPtr<Menu> keep(menu);
    menu->removeFromParentAndCleanup(false);
    overlay->addChild(menu);
    // The item's centre is now at y 568 - 568 = 0, so it covers y -25..25 on screen and its former
    // place must no longer react.
    play({{Type::TOUCH_BEGAN, ON}, {Type::TOUCH_ENDED, ON}});
    EXPECT_EQ(callbacks, 0);
    play({{Type::TOUCH_BEGAN, Vec2(320.0f, 0.0f)}, {Type::TOUCH_ENDED, Vec2(320.0f, 0.0f)}});
    EXPECT_EQ(callbacks, 1);
}

TEST_F(MenuTest, NormalPictureCanBeReplaced) {
    // The sound item swaps its picture when the sound is switched.
    Node* other = picture();
    other->setContentSize(Size(60.0f, 60.0f));
    item->setNormalImage(other);
    EXPECT_EQ(item->getNormalImage(), other);
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(item->getContentSize(), Size(60.0f, 60.0f));
    EXPECT_TRUE(other->isVisible());
}

TEST_F(MenuTest, FrontItemWinsWhereItemsOverlap) {
    int backCalls = 0;
    auto* front = MenuItemSprite::create(picture(), picture(), [&](Ref*) { ++backCalls; });
    // The front item covers x 300..400 and the first one 270..370. The tap at x 360 lies in both,
    // so the higher order given to addChild has to decide.
    front->setPosition(ON + Vec2(30.0f, 0.0f));
    menu->addChild(front, 1);
    play(
        {{Type::TOUCH_BEGAN, ON + Vec2(40.0f, 0.0f)}, {Type::TOUCH_ENDED, ON + Vec2(40.0f, 0.0f)}});
    EXPECT_EQ(backCalls, 1);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(MenuTest, CallbackMayRemoveItsOwnMenu) {
    item->setCallback([this](Ref*) {
        ++callbacks;
        // The menu is taken down while its own item's callback is still running, so the engine has
        // to keep what it is using alive until the call returns. The test does not use the menu
        // again; the second tap goes to the node behind.
        menu->removeFromParentAndCleanup(true);
    });
    play({{Type::TOUCH_BEGAN, ON}, {Type::TOUCH_ENDED, ON}});
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    play({{Type::TOUCH_BEGAN, ON}, {Type::TOUCH_ENDED, ON}});
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(behindTouches, 1);
}

namespace {
class Owner : public Ref {
public:
    // Keeps a reference to the caller's flag, so the flag must outlive the object whose destructor
    // sets it.
    explicit Owner(bool& goneFlag) : gone(goneFlag) {}
    ~Owner() override { gone = true; }
    void pressed(Ref*) {}

private:
    bool& gone;
};
}  // namespace

TEST_F(MenuTest, CleanupDropsTheCallbackAndWhatItHolds) {
    bool gone = false;
    auto* owner = new Owner(gone);
    item->setCallback(bindMember(owner, &Owner::pressed));
    // Gives up the test's own reference. From here the one held by the bound callback keeps the
    // object alive, until the cleanup drops it.
    owner->release();
    EXPECT_FALSE(gone) << "the item's callback keeps its object";
    menu->removeFromParentAndCleanup(true);
    EXPECT_TRUE(gone);
}
