/*
 * Checks how keys, pad buttons and touches move, show and press the menu focus. Input is queued on
 * the recording backend and handled by the next step; then focused() tells where the focus is and
 * pressed tells which items were activated. With no focus yet, the first key only shows it, so
 * many tests spend one key on that before the moves they are about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventListenerController.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuFocus.h"
#include "engine/core/Scene.h"
#include "tests/engine/EngineTest.h"

namespace {

using reef::KeyCode;
using Type = reef::InputEvent::Type;

// A screen of five items: a row of three across the middle, one under the middle one and one
// in the top-left corner, each 80 x 60 and named by its place.
class MenuFocusTest : public EngineTest {
protected:
    void SetUp() override {
        // The base SetUp must run first: it starts the engine session in which the scene and its
        // items are made.
        EngineTest::SetUp();
        scene = reef::Scene::create();
        // The order of the arguments matters: Tab follows it, and the first item takes the focus
        // by default. The nullptr ends the list.
        menu = reef::Menu::create(item("left", 160, 568), item("middle", 320, 568),
                                  item("right", 480, 568), item("below", 320, 400),
                                  item("corner", 60, 1080), nullptr);
        scene->addChild(menu);
        director().runWithScene(scene);
    }

    reef::MenuItem* item(const std::string& name, float x, float y) {
        // Pressing an item only appends its name, so pressed keeps both which items were activated
        // and in what order.
        reef::MenuItem* made =
            reef::MenuItem::create([this, name](reef::Ref*) { pressed.push_back(name); });
        made->setName(name);
        made->setContentSize(reef::Size(80, 60));
        made->setAnchorPoint(reef::Vec2::ANCHOR_MIDDLE);
        made->setPosition(x, y);
        return made;
    }

    void key(KeyCode code, int32_t modifiers = reef::MODIFIER_NONE) {
        // Press and release are queued together and handled in a single step, so no key stays down
        // between calls.
        backend.queue(reef::InputEvent::keyEvent(Type::KEY_PRESSED, code, modifiers));
        backend.queue(reef::InputEvent::keyEvent(Type::KEY_RELEASED, code, modifiers));
        steps(1);
    }

    std::string focused() {
        reef::MenuItem* item = director().getMenuFocus().getFocusedItem();
        // No focus reads as an empty name, which cannot be confused with an item since each is
        // given a name.
        return item ? item->getName() : "";
    }

    reef::Scene* scene = nullptr;
    reef::Menu* menu = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(MenuFocusTest, TheFirstKeyShowsTheFocusOnTheFirstItemAndPressesNothing) {
    EXPECT_EQ(focused(), "");
    key(KeyCode::KEY_ENTER);
    EXPECT_EQ(focused(), "left");
    EXPECT_TRUE(pressed.empty());
    // It is seen: the item shows itself selected and wears the marker.
    reef::MenuItem* item = director().getMenuFocus().getFocusedItem();
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->getChildrenCount(), 1u);
}

TEST_F(MenuFocusTest, AMenusFirstFocusIsWhereTheFocusStarts) {
    menu->setFirstFocus(dynamic_cast<reef::MenuItem*>(menu->getChildByName("below")));
    // An arrow as the first key does not move: the focus appears on "below" itself, not on an item
    // above it.
    key(KeyCode::KEY_UP_ARROW);
    EXPECT_EQ(focused(), "below");
}

TEST_F(MenuFocusTest, ArrowsGoToTheNearestItemTheirWay) {
    // Spent on showing the focus on "left"; the moves start with the next key.
    key(KeyCode::KEY_RIGHT_ARROW);
    struct Step {
        KeyCode key;
        const char* to;
    };
    // Up from "below" at (320, 400) reaches "middle" straight above it. Up from "left" at (160,
    // 568) reaches "corner" at (60, 1080): an item need not be in line, only further that way.
    for (const Step& step :
         {Step{KeyCode::KEY_RIGHT_ARROW, "middle"}, Step{KeyCode::KEY_RIGHT_ARROW, "right"},
          Step{KeyCode::KEY_RIGHT_ARROW, "right"},  // nothing further
          Step{KeyCode::KEY_DOWN_ARROW, "below"}, Step{KeyCode::KEY_UP_ARROW, "middle"},
          Step{KeyCode::KEY_LEFT_ARROW, "left"}, Step{KeyCode::KEY_UP_ARROW, "corner"}}) {
        key(step.key);
        EXPECT_EQ(focused(), step.to);
    }
}

TEST_F(MenuFocusTest, TabGoesRoundInOrderAndShiftTabBack) {
    key(KeyCode::KEY_TAB);
    // The focus starts on "left", so the round goes through the others as they were added and
    // wraps from "corner" to "left". Shift+Tab then wraps the other way.
    const std::vector<std::string> order{"middle", "right", "below", "corner", "left"};
    for (const std::string& next : order) {
        key(KeyCode::KEY_TAB);
        EXPECT_EQ(focused(), next);
    }
    key(KeyCode::KEY_TAB, reef::MODIFIER_SHIFT);
    EXPECT_EQ(focused(), "corner");
}

TEST_F(MenuFocusTest, EnterAndThePadsAPressTheFocusedItem) {
    // The first Tab shows the focus on "left" and the second moves it to "middle", which Enter
    // then presses.
    key(KeyCode::KEY_TAB);
    key(KeyCode::KEY_TAB);
    key(KeyCode::KEY_ENTER);
    // Both pad buttons are handled in one step and in order: the move to "below" must take effect
    // before A presses.
    backend.queue(reef::InputEvent::padButton(Type::PAD_BUTTON_PRESSED, 0,
                                              reef::ControllerButtons::DPAD_DOWN));
    backend.queue(
        reef::InputEvent::padButton(Type::PAD_BUTTON_PRESSED, 0, reef::ControllerButtons::A));
    steps(1);
    EXPECT_EQ(pressed, (std::vector<std::string>{"middle", "below"}));
    // Alt+Enter is the window's, not the menu's.
    key(KeyCode::KEY_ENTER, reef::MODIFIER_ALT);
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(MenuFocusTest, ATouchTakesTheFocusAway) {
    key(KeyCode::KEY_DOWN_ARROW);
    ASSERT_EQ(focused(), "left");
    reef::MenuItem* item = director().getMenuFocus().getFocusedItem();
    // The point (10, 10) lies outside all the items; even "corner" begins at x = 20. So it is the
    // touch itself that clears the focus, not the pressing of an item.
    backend.queue(reef::InputEvent::touch(Type::TOUCH_BEGAN, 0, reef::Vec2(10, 10)));
    steps(1);
    EXPECT_EQ(focused(), "");
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(item->getChildrenCount(), 0u);
}

TEST_F(MenuFocusTest, WhatLiesUnderAFullScreenVeilTakesNoFocus) {
    reef::LayerColor* veil = reef::LayerColor::create(reef::Color4B(0, 0, 0, 120));
    // The menu lies under the veil and the dialog above it, so Tab can only go round between "yes"
    // and "no".
    scene->addChild(veil, 5);
    reef::Layer* dialog = reef::Layer::create();
    scene->addChild(dialog, 6);
    dialog->addChild(reef::Menu::create(item("yes", 200, 500), item("no", 440, 500), nullptr));
    key(KeyCode::KEY_TAB);
    EXPECT_EQ(focused(), "yes");
    key(KeyCode::KEY_TAB);
    EXPECT_EQ(focused(), "no");
    key(KeyCode::KEY_TAB);
    EXPECT_EQ(focused(), "yes");
    // Without the veil everything takes the focus again; hidden and disabled items never do.
    veil->setVisible(false);
    menu->getChildByName("middle")->setVisible(false);
    dynamic_cast<reef::MenuItem*>(menu->getChildByName("right"))->setEnabled(false);
    std::vector<std::string> names;
    // Asks for the candidates directly, without moving the focus. The menu's items come before the
    // dialog's, with "middle" left out as hidden and "right" as disabled.
    for (reef::MenuItem* candidate : reef::MenuFocus::candidates(scene)) {
        names.push_back(candidate->getName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"left", "below", "corner", "yes", "no"}));
}

TEST_F(MenuFocusTest, AKeyAScreenUsesItselfNeverMovesTheFocus) {
    auto* keys = reef::EventListenerKeyboard::create();
    keys->onKeyPressed = [](KeyCode code, reef::Event* event) {
        // Stopping the event keeps it from the menu focus, so the left arrow does not even make
        // the focus appear, while the right arrow still does.
        if (code == KeyCode::KEY_LEFT_ARROW) event->stopPropagation();
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
    key(KeyCode::KEY_LEFT_ARROW);
    EXPECT_EQ(focused(), "");
    key(KeyCode::KEY_RIGHT_ARROW);
    EXPECT_EQ(focused(), "left");
}

TEST_F(MenuFocusTest, APadsButtonsGoOnAsKeysUnlessAPadListenerKeepsThem) {
    std::vector<KeyCode> keys;
    auto* keyListener = reef::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [&keys](KeyCode code, reef::Event*) { keys.push_back(code); };
    auto* pads = reef::EventListenerController::create();
    pads->onButtonReleased = [](reef::ControllerButtons button, reef::Event* event) {
        // Only X is kept here, so its key must not follow.
        if (button == reef::ControllerButtons::X) event->stopPropagation();
    };
    auto& dispatcher = director().getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(keyListener, scene);
    dispatcher.addEventListenerWithSceneGraphPriority(pads, scene);
    for (auto button : {reef::ControllerButtons::B, reef::ControllerButtons::X,
                        reef::ControllerButtons::Y, reef::ControllerButtons::DPAD_LEFT}) {
        backend.queue(reef::InputEvent::padButton(Type::PAD_BUTTON_RELEASED, 0, button));
    }
    steps(1);
    // B arrives as the back key and the pad's left as the left arrow. X was stopped by the pad
    // listener, and Y yields no key although nothing stopped it.
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::KEY_BACK, KeyCode::KEY_LEFT_ARROW}));
}

}  // namespace
